#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "AmbrellCore/coding/Codable.h"

namespace ambrell {

// A point in time as the service sends it, to the microsecond (the finest it sends).
using Date = std::chrono::sys_time<std::chrono::microseconds>;

// 0001-01-01T00:00:00Z, the earliest date the client deals in.
Date distantPast();

// "YYYY-MM-DDThh:mm:ss", then optionally "." and 1 to 9 digits, then "Z", "±hh:mm" or "±hhmm".
// Digits past the microsecond are dropped.
std::optional<Date> parseISO8601(std::string_view text);

// UTC with fractional seconds: three digits, or six when the date has sub-millisecond precision.
std::string formatISO8601(Date date);

namespace json {
template <>
struct Codec<Date> {
  static Date decode(const JSONValue& value);
  static boost::json::value encode(Date date);
};
}  // namespace json

}  // namespace ambrell
