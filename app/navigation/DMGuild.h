#pragma once

#include "Ambrell/gateway/CachedState.h"
#include "AmbrellCore/models/PreloadedGuild.h"

namespace tarnwick {

// The pseudo guild the guild pane shows for "@me": id "@me", named "DMs", holding the session's
// direct-message channels as they are now; every other field empty, zero or false.
ambrell::PreloadedGuild makeDMGuild(const ambrell::CachedState& cache);

}  // namespace tarnwick
