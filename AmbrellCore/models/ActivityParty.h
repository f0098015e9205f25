#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "AmbrellCore/coding/Codable.h"

namespace ambrell {

// The party of an activity; `size` is the current and the largest size.
struct ActivityParty {
  std::optional<std::string> id;
  std::optional<std::vector<int64_t>> size;

  bool operator==(const ActivityParty&) const = default;

  AMBRELL_JSON_CODABLE(ActivityParty);
  static constexpr auto codingFields() {
    return std::tuple{json::field("id", &ActivityParty::id), json::field("size", &ActivityParty::size)};
  }
};

}  // namespace ambrell
