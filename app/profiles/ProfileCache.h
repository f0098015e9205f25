#pragma once

#include <cstddef>

#include "AmbrellCore/models/UserProfile.h"
#include "app/core/Cache.h"
#include "app/profiles/ProfileKey.h"

namespace tarnwick {

// Fetched profiles by guild and user, at most `maxProfiles` of them: the least recently used go
// first, and a popover whose profile has gone fetches it again.
class ProfileCache : public Cache<ProfileKey, ambrell::UserProfile> {
 public:
  static constexpr std::size_t maxProfiles = 500;

  ProfileCache() : Cache(maxProfiles) {}
};

// The profiles fetched by the avatars' popovers, for the whole process: only a successful fetch
// writes it, only a click reads it; nothing but the limit removes an entry.
ProfileCache& profileCache();

}  // namespace tarnwick
