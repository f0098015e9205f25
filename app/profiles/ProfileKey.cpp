/*
 * Hashes a profile key by folding its parts into one seed, in order.
 */
#include "app/profiles/ProfileKey.h"

namespace {

std::size_t combined(std::size_t seed, std::size_t value) {
  return seed ^ (value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2));
}

}  // namespace

std::size_t std::hash<tarnwick::ProfileKey>::operator()(const tarnwick::ProfileKey& key) const noexcept {
  const std::hash<std::string> text;
  std::size_t seed = 0;
  if (key.guildID) {
    // The leading 1 tells an empty guild id from a missing one.
    seed = combined(combined(seed, 1), text(*key.guildID));
  } else {
    seed = combined(seed, 0);
  }
  return combined(seed, text(key.userID));
}
