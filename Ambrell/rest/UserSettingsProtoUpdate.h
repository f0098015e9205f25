#pragma once

#include <string>
#include <tuple>

#include "AmbrellCore/coding/Codable.h"

namespace ambrell {

// The body of a settings update: the serialised settings message in standard Base64 (written only).
struct UserSettingsProtoUpdate {
  std::string settings;

  AMBRELL_JSON_CODABLE(UserSettingsProtoUpdate);
  static constexpr auto codingFields() { return std::tuple{json::field("settings", &UserSettingsProtoUpdate::settings)}; }
};

}  // namespace ambrell
