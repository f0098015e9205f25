#pragma once

#include <string>
#include <tuple>

#include "AmbrellCore/coding/Codable.h"

namespace ambrell {

// The user of a presence update; the service sends a partial user, of which only the id is sure.
struct PresenceUser {
  std::string id;

  AMBRELL_JSON_CODABLE(PresenceUser);
  static constexpr auto codingFields() { return std::tuple{json::field("id", &PresenceUser::id)}; }
};

}  // namespace ambrell
