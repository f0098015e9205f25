#pragma once

#include "AmbrellCore/models/UserProfile.h"
#include "app/profiles/ProfileKey.h"
#include "app/shell/Cache.h"

namespace tarnwick {

using ProfileCache = Cache<ProfileKey, ambrell::UserProfile>;

// The profiles fetched by the avatars' popovers, for the whole process: only a successful fetch
// writes it, only a click reads it, nothing removes an entry.
ProfileCache& profileCache();

}  // namespace tarnwick
