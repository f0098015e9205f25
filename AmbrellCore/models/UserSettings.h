#pragma once

#include <tuple>

#include "AmbrellCore/coding/Codable.h"

namespace ambrell {

// The account's settings in the service's older JSON form, still sent in READY. The client takes its
// settings from the newer binary form instead, so this reads none of the keys; it only has to be an
// object, as any other value means the frame is not what the service sends.
struct UserSettings {
  AMBRELL_JSON_CODABLE(UserSettings);
  static constexpr auto codingFields() { return std::tuple{}; }
};

}  // namespace ambrell
