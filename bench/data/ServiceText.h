#pragma once

#include <cstdint>
#include <string>

#include "bench/data/RandomSource.h"

namespace tarnwick::bench {

// The moments the generated world lives in, in milliseconds since 1970: from 2016 to mid-2024.
inline constexpr int64_t kEarliestMs = 1451606400000;
inline constexpr int64_t kLatestMs = 1717200000000;

// Ids as the service makes them: the milliseconds since 2015 shifted left by 22 bits, and a serial in
// the low bits so that no two ids are equal. Ids of moments from 2016 on have 18 or 19 digits.
class Snowflakes {
 public:
  std::string at(int64_t unixMs);
  std::string random(RandomSource& random) { return at(random.between(kEarliestMs, kLatestMs)); }

 private:
  std::uint64_t serial_ = 0;
};

// "2022-09-03T18:21:42.771000+00:00": six fraction digits and a "+00:00" offset, as the service writes.
std::string serviceDate(int64_t unixMicros);
std::string randomDate(RandomSource& random);

// Text made of a fixed vocabulary, some of it outside ASCII.
std::string words(RandomSource& random, int count);
// A user or channel name: one or two words joined by `separator`.
std::string name(RandomSource& random, char separator);

}  // namespace tarnwick::bench
