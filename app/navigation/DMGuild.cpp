/*
 * Presents the session's cached direct-message channels as a guild, so code written for guilds can
 * show them.
 */
#include "app/navigation/DMGuild.h"

namespace tarnwick {

ambrell::PreloadedGuild makeDMGuild(const ambrell::CachedState& cache) {
  ambrell::Guild properties;
  properties.id = ambrell::PreloadedGuild::directMessagesID;
  properties.name = "DMs";
  return ambrell::PreloadedGuild(cache.dms, std::move(properties));
}

}  // namespace tarnwick
