#pragma once

#include <string>
#include <tuple>

#include "AmbrellCore/coding/Coding.h"

namespace ambrell {

// The body of a settings update: the serialised settings message in standard Base64 (written only).
struct UserSettingsProtoUpdate {
  std::string settings;

  static constexpr auto codingFields() { return std::tuple{json::field("settings", &UserSettingsProtoUpdate::settings)}; }
};

}  // namespace ambrell
