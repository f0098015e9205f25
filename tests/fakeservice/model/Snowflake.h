#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace fakeservice {

// The service's ids: milliseconds since its epoch in the upper bits, a counter in the lower ones,
// written as decimal text.
namespace snowflake {

// The id as a number; nothing for text that is not a plain decimal that fits 64 bits.
std::optional<uint64_t> parse(std::string_view text);
// The moment an id was made, in milliseconds since 1970.
int64_t unixMillis(uint64_t id);
// The first id of a moment.
uint64_t fromUnixMillis(int64_t millis);

}  // namespace snowflake

// A moment as the service writes times: "2024-05-01T09:30:00.000000+00:00".
std::string isoTimestamp(int64_t unixMillis);
int64_t nowUnixMillis();

// Hands out ids that grow with the clock and never repeat or fall behind an id already seen.
class SnowflakeGenerator {
 public:
  void observe(uint64_t id);
  std::string next();

 private:
  uint64_t last_ = 0;
};

}  // namespace fakeservice
