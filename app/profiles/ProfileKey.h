#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

namespace tarnwick {

// The key of a fetched profile: the guild the avatar was shown in ("@me" for the direct-message list,
// or none) and the user. A profile fetched for one guild carries that guild's member record, so the
// same user in two guilds has two keys; no guild and "@me" are keys of their own too.
struct ProfileKey {
  std::optional<std::string> guildID;
  std::string userID;

  bool operator==(const ProfileKey&) const = default;
};

}  // namespace tarnwick

// Feeds a marker for the guild (1 and the guild id, or 0 without one), then the user id.
template <>
struct std::hash<tarnwick::ProfileKey> {
  std::size_t operator()(const tarnwick::ProfileKey& key) const noexcept;
};
