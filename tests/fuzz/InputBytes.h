#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace tarnwick::fuzz {

// Reads a fuzz input front to back: little-endian numbers of a given width and runs of bytes. Past
// the end every read gives what there is (zero, or fewer bytes), so any input reads to the end.
struct InputReader {
  std::string_view input;

  bool atEnd() const { return input.empty(); }

  std::string_view take(std::size_t count) {
    const std::string_view taken = input.substr(0, std::min(count, input.size()));
    input.remove_prefix(taken.size());
    return taken;
  }

  std::size_t number(std::size_t width) {
    std::size_t value = 0;
    const std::string_view bytes = take(width);
    for (std::size_t i = 0; i < bytes.size(); ++i) value |= std::size_t(uint8_t(bytes[i])) << (8 * i);
    return value;
  }
};

// The writing side of InputReader, for the seeds.
inline void appendNumber(std::string& out, std::size_t value, std::size_t width) {
  for (std::size_t i = 0; i < width; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

}  // namespace tarnwick::fuzz
