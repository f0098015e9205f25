/*
 * Checks how ISO 8601 text becomes a UTC time in microseconds and how such a time is written as
 * JSON. Expected times are built from calendar parts, independently of the parser. The parser is
 * first tested directly, then through the JSON decoder for its error kinds, and finally together
 * with the encoder as a round trip.
 */
#include <gtest/gtest.h>

#include "AmbrellCore/coding/Date.h"
#include "AmbrellCore/coding/JSONDecoder.h"
#include "AmbrellCore/coding/JSONEncoder.h"

using namespace ambrell;
using namespace std::chrono;

namespace {

// Expects a real calendar date, since nothing here checks the parts. All of them are taken as UTC.
Date utc(int y, unsigned mo, unsigned d, int h, int mi, int s, int64_t micros = 0) {
  return Date(sys_days(year(y) / month(mo) / day(d))) + hours(h) + minutes(mi) + seconds(s) + microseconds(micros);
}

struct DateCase {
  const char* text;
  std::optional<Date> expected;
};

TEST(DateRule, ReadsTheFormsTheServiceSendsAndRejectsTheRest) {
  // Offsets are subtracted to reach UTC, so 12:30 at -0530 becomes 18:00, and 00:30 at +01:00 on 1
  // March falls on 28 February. Fractions are scaled by their digit count (.1 is 100000
  // microseconds) and cut, not rounded, after six: .123456789 gives 123456. One to nine digits are
  // read; none or ten are refused, as is a missing zone.
  const DateCase cases[] = {
      {"2021-01-01T00:00:00Z", utc(2021, 1, 1, 0, 0, 0)},
      {"1970-01-01T00:00:00+00:00", utc(1970, 1, 1, 0, 0, 0)},
      {"2021-01-01T00:00:00.123000+00:00", utc(2021, 1, 1, 0, 0, 0, 123000)},
      {"2021-01-01T00:00:00.1Z", utc(2021, 1, 1, 0, 0, 0, 100000)},
      {"2021-01-01T00:00:00.12Z", utc(2021, 1, 1, 0, 0, 0, 120000)},
      {"2021-01-01T00:00:00.123456Z", utc(2021, 1, 1, 0, 0, 0, 123456)},
      {"2021-01-01T00:00:00.123456789Z", utc(2021, 1, 1, 0, 0, 0, 123456)},
      {"2021-06-15T12:30:00+02:00", utc(2021, 6, 15, 10, 30, 0)},
      {"2021-06-15T12:30:00-0530", utc(2021, 6, 15, 18, 0, 0)},
      {"2021-03-01T00:30:00+01:00", utc(2021, 2, 28, 23, 30, 0)},
      {"0001-01-01T00:00:00Z", utc(1, 1, 1, 0, 0, 0)},
      {"2024-02-29T00:00:00Z", utc(2024, 2, 29, 0, 0, 0)},
      // rejected
      {"2021-01-01T00:00:00", std::nullopt},
      {"2021-01-01T00:00:00.Z", std::nullopt},
      {"2021-01-01T00:00:00.1234567890Z", std::nullopt},
      {"2021-01-01 00:00:00Z", std::nullopt},
      {"2021-13-01T00:00:00Z", std::nullopt},
      {"2023-02-29T00:00:00Z", std::nullopt},
      {"2021-01-01T24:00:00Z", std::nullopt},
      {"2021-01-01T00:00:00+2:00", std::nullopt},
      {"2021-01-01T00:00:00Zjunk", std::nullopt},
      {"2021-01-01", std::nullopt},
      {"yesterday", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& [text, expected] : cases) {
    SCOPED_TRACE(text);
    EXPECT_EQ(parseISO8601(text), expected);
  }
}

TEST(DateRule, BadTextFailsWithItsOwnDescriptionAndOtherKindsMismatch) {
  const JSONDecoder decoder;
  try {
    decoder.decode<Date>("\"2021-01-01\"");
    FAIL() << "expected a failure";
  } catch (const DecodingError& error) {
    EXPECT_EQ(error.kind(), DecodingError::Kind::dataCorrupted);
    EXPECT_EQ(error.description(), "Cannot decode date string 2021-01-01");
  }
  try {
    // This number would be 2021-01-01 as Unix seconds, yet it is refused: a date is read from a
    // JSON string, and a wrong JSON type is reported differently from bad text.
    decoder.decode<Date>("1609459200");
    FAIL() << "expected a failure";
  } catch (const DecodingError& error) {
    EXPECT_EQ(error.kind(), DecodingError::Kind::typeMismatch);
  }
}

TEST(DateRule, WritesUTCWithFractionalSecondsAndReadsItBack) {
  const JSONEncoder encoder;
  const JSONDecoder decoder;
  // At least three fractional digits are written, and six when milliseconds alone would lose
  // precision. That keeps the read-back below exact.
  const struct {
    Date date;
    const char* json;
  } cases[] = {
      {utc(2024, 5, 1, 12, 0, 0), "\"2024-05-01T12:00:00.000Z\""},
      {utc(2024, 5, 1, 12, 0, 0, 123000), "\"2024-05-01T12:00:00.123Z\""},
      {utc(2024, 5, 1, 12, 0, 0, 123456), "\"2024-05-01T12:00:00.123456Z\""},
      {distantPast(), "\"0001-01-01T00:00:00.000Z\""},
  };
  for (const auto& [date, json] : cases) {
    SCOPED_TRACE(json);
    EXPECT_EQ(encoder.encode(date), json);
    EXPECT_EQ(decoder.decode<Date>(json), date);
  }
}

}  // namespace
