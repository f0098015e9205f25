#pragma once

#include <optional>
#include <string>
#include <tuple>

#include "AmbrellCore/coding/Codable.h"

namespace ambrell {

// The body of the log-out request. Both keys are always written, an absent value as null.
struct LogOut {
  std::optional<std::string> provider;
  std::optional<std::string> voip_provider;

  AMBRELL_JSON_CODABLE(LogOut);
  static constexpr auto codingFields() {
    return std::tuple{json::field("provider", &LogOut::provider, json::writesNull),
                      json::field("voip_provider", &LogOut::voip_provider, json::writesNull)};
  }
  bool operator==(const LogOut&) const = default;
};

}  // namespace ambrell
