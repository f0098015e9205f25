/*
 * Holds the optional start and end of an activity, either of which may be absent.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <tuple>

#include "AmbrellCore/coding/Codable.h"

namespace ambrell {

// When an activity started and ends, in milliseconds since 1970.
struct ActivityTimestamps {
  std::optional<int64_t> start;
  std::optional<int64_t> end;

  bool operator==(const ActivityTimestamps&) const = default;

  AMBRELL_JSON_CODABLE(ActivityTimestamps);
  static constexpr auto codingFields() {
    // The number 1500 and the text "1500" both read as 1500, as for an activity's `created_at`.
    return std::tuple{json::field("start", &ActivityTimestamps::start, json::integerOrDecimalText),
                      json::field("end", &ActivityTimestamps::end, json::integerOrDecimalText)};
  }
};

}  // namespace ambrell
