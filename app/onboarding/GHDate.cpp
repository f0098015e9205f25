#include "app/onboarding/GHDate.h"

#include <chrono>
#include <cstdio>
#include <string>

namespace tarnwick {

namespace {

// The zone designator of an internet date-time: "Z" or "+hh:mm" / "-hh:mm".
bool isZoneDesignator(std::string_view zone) {
  if (zone == "Z") return true;
  return zone.size() == 6 && (zone[0] == '+' || zone[0] == '-') && zone[3] == ':';
}

}  // namespace

GHDate GHDate::fromJSON(const ambrell::JSONValue& value) {
  const std::string_view text = value.string();
  // 19 characters of date and time to the second, then the zone; the shared parser checks the digits
  // and ranges.
  const bool wholeSeconds = text.size() >= 20 && isZoneDesignator(text.substr(19));
  const auto date = wholeSeconds ? ambrell::parseISO8601(text) : std::nullopt;
  if (!date) {
    value.fail(ambrell::DecodingError::Kind::dataCorrupted,
               "Expected date string to be ISO8601-formatted: " + std::string(text));
  }
  return {*date};
}

boost::json::value GHDate::toJSON() const {
  using namespace std::chrono;
  const auto seconds = floor<std::chrono::seconds>(date);
  const auto dayStart = floor<days>(seconds);
  const year_month_day day{dayStart};
  const hh_mm_ss<std::chrono::seconds> time{seconds - dayStart};
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%04d-%02u-%02uT%02d:%02d:%02dZ", int(day.year()), unsigned(day.month()),
                unsigned(day.day()), int(time.hours().count()), int(time.minutes().count()),
                int(time.seconds().count()));
  return boost::json::value(buffer);
}

}  // namespace tarnwick
