/*
 * Passes a profile request to the REST client and hands back its task without awaiting it.
 */
#include "app/profiles/RestProfileFetcher.h"

#include "AmbrellCore/rest/DiscordREST.h"

namespace tarnwick {

QCoro::Task<ambrell::UserProfile> RestProfileFetcher::fetchProfile(std::string userID, std::optional<std::string> guildID) {
  return rest_.getProfile(std::move(userID), false, std::move(guildID));
}

}  // namespace tarnwick
