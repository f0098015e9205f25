#pragma once

#include <optional>
#include <string>

#include "AmbrellCore/models/UserProfile.h"

namespace tarnwick {

// The rules of a click on a user's avatar. `guildID` is the guild the avatar is shown in: a guild id,
// "@me" for the direct-message list, or none.

// The pixel size of an avatar button's image: 160 for the 40-point avatar of a message, otherwise
// twice the side (32 for a reply preview's 16 points).
int avatarPixelSize(double side);

// Whether the user's presence in the guild is asked for: only in a real guild.
bool requestsPresence(const std::optional<std::string>& guildID);

// Whether a click fetches the profile. Only a profile without a guild member record lacks guild
// data; a webhook belongs to no account and is never fetched; in the direct-message list any profile
// at all is enough.
bool fetchesProfile(const std::optional<ambrell::UserProfile>& profile, const std::optional<std::string>& guildID,
                    bool isWebhook);

// The guild the profile is requested for: "@me" is no guild (the cache key keeps "@me").
std::optional<std::string> requestedGuildID(const std::optional<std::string>& guildID);

}  // namespace tarnwick
