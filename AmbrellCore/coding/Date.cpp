/*
 * Reads and prints timestamps, and joins the two as the JSON codec of Date. Parsing runs from left
 * to right: nineteen fixed characters of date and time, an optional fraction, then a zone that
 * must end the text. Printing gives UTC, so an offset that was read is folded into the time and
 * not kept.
 */
#include "AmbrellCore/coding/Date.h"

#include <cstdio>

#include "AmbrellCore/coding/Coding.h"

namespace ambrell {

using namespace std::chrono;

Date distantPast() {
  return Date(sys_days(year(1) / January / 1));
}

namespace {

// Reads `count` ASCII digits at `position`, or fails.
std::optional<int> digits(std::string_view text, std::size_t position, std::size_t count) {
  // Text that ends too early fails here, so callers may pass a position past the end.
  if (position + count > text.size()) return std::nullopt;
  int value = 0;
  for (std::size_t index = position; index < position + count; ++index) {
    const char c = text[index];
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::optional<Date> parseISO8601(std::string_view text) {
  // The shortest valid form is 19 characters plus "Z". This check also makes the fixed indexes
  // below, up to text[19], valid to read.
  if (text.size() < 20) return std::nullopt;
  const auto y = digits(text, 0, 4), mo = digits(text, 5, 2), d = digits(text, 8, 2);
  const auto h = digits(text, 11, 2), mi = digits(text, 14, 2), s = digits(text, 17, 2);
  if (!y || !mo || !d || !h || !mi || !s) return std::nullopt;
  if (text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' || text[16] != ':') return std::nullopt;
  const year_month_day day{year(*y), month(unsigned(*mo)), std::chrono::day(unsigned(*d))};
  // day.ok() refuses dates the calendar lacks, such as 30 February; a leap second written as 60 is
  // refused too.
  if (!day.ok() || *h > 23 || *mi > 59 || *s > 59) return std::nullopt;

  std::size_t position = 19;
  microseconds fraction{0};
  if (text[position] == '.') {
    ++position;
    const std::size_t start = position;
    int64_t micros = 0;
    while (position < text.size() && isDigit(text[position])) {
      // Later digits are counted but not added, so ".1234567" gives 123456 and a long run cannot
      // overflow micros.
      if (position - start < 6) micros = micros * 10 + (text[position] - '0');
      ++position;
    }
    const std::size_t count = position - start;
    if (count < 1 || count > 9) return std::nullopt;
    // Scales short fractions to microseconds: ".5" is 5 after the loop and becomes 500000.
    for (std::size_t padding = count; padding < 6; ++padding) micros *= 10;
    fraction = microseconds(micros);
  }

  if (position >= text.size()) return std::nullopt;
  minutes offset{0};
  const char zone = text[position];
  if (zone == 'Z') {
    ++position;
  } else if (zone == '+' || zone == '-') {
    const auto oh = digits(text, position + 1, 2);
    if (!oh) return std::nullopt;
    std::size_t minutesAt = position + 3;
    if (minutesAt < text.size() && text[minutesAt] == ':') ++minutesAt;
    const auto om = digits(text, minutesAt, 2);
    if (!om || *oh > 23 || *om > 59) return std::nullopt;
    offset = hours(*oh) + minutes(*om);
    if (zone == '-') offset = -offset;
    position = minutesAt + 2;
  } else {
    return std::nullopt;
  }
  if (position != text.size()) return std::nullopt;

  // The offset is subtracted because local time is UTC plus offset: 12:00:00+02:00 is 10:00:00Z.
  return Date(sys_days(day)) + hours(*h) + minutes(*mi) + seconds(*s) + fraction - offset;
}

std::string formatISO8601(Date date) {
  // floor rounds towards the past, also before 1970, so the time of day is never negative: one
  // microsecond before the epoch is 23:59:59.999999 on 1969-12-31.
  const auto dayStart = floor<days>(date);
  const year_month_day day{dayStart};
  const hh_mm_ss<microseconds> time{date - dayStart};
  const auto micros = time.subseconds().count();
  char buffer[48];
  const int year = int(day.year());
  // 123000 microseconds print as ".123", 123400 as ".123400" and zero as ".000".
  if (micros % 1000 == 0) {
    std::snprintf(buffer, sizeof buffer, "%04d-%02u-%02uT%02d:%02d:%02d.%03dZ", year, unsigned(day.month()),
                  unsigned(day.day()), int(time.hours().count()), int(time.minutes().count()),
                  int(time.seconds().count()), int(micros / 1000));
  } else {
    std::snprintf(buffer, sizeof buffer, "%04d-%02u-%02uT%02d:%02d:%02d.%06dZ", year, unsigned(day.month()),
                  unsigned(day.day()), int(time.hours().count()), int(time.minutes().count()),
                  int(time.seconds().count()), int(micros));
  }
  return buffer;
}

Date json::Codec<Date>::decode(const JSONValue& value) {
  const std::string_view text = value.string();
  if (auto date = parseISO8601(text)) return *date;
  value.fail(DecodingError::Kind::dataCorrupted, "Cannot decode date string " + std::string(text));
}

boost::json::value json::Codec<Date>::encode(Date date) { return boost::json::value(formatISO8601(date)); }

}  // namespace ambrell
