#pragma once

#include <cstddef>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace tarnwick::bench {

// The generator's one source of chance. It uses only the engine's raw output, whose sequence the
// standard fixes for a seed, and no standard distribution (their results differ between libraries),
// so the same seed writes the same bytes on every machine.
class RandomSource {
 public:
  explicit RandomSource(std::uint64_t seed) : engine_(seed) {}

  // Uniform in [0, bound); bound > 0.
  std::uint64_t below(std::uint64_t bound) { return engine_() % bound; }
  // Uniform in [low, high].
  int64_t between(int64_t low, int64_t high) {
    return low + static_cast<int64_t>(below(static_cast<std::uint64_t>(high - low) + 1));
  }
  // Uniform in [0, 1).
  double unit() { return static_cast<double>(engine_() >> 11) * 0x1.0p-53; }
  bool chance(double probability) { return unit() < probability; }
  // In [low, high], mostly near low: many small things, a few large ones.
  int64_t skewed(int64_t low, int64_t high) {
    const double u = unit();
    return low + static_cast<int64_t>(u * u * u * static_cast<double>(high - low + 1));
  }

  template <class T>
  const T& pick(const std::vector<T>& items) {
    return items[below(items.size())];
  }

  // Lower-case hexadecimal digits, as the service's image hashes and session ids.
  std::string hex(std::size_t digits) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text(digits, '0');
    for (char& digit : text) digit = kDigits[below(16)];
    return text;
  }

 private:
  std::mt19937_64 engine_;
};

}  // namespace tarnwick::bench
