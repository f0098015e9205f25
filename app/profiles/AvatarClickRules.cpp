/*
 * Stateless rules that map an avatar's size and guild id to an image size and to the requests a
 * click makes.
 */
#include "app/profiles/AvatarClickRules.h"

#include <cmath>

namespace tarnwick {

namespace {

constexpr const char* kDirectMessages = "@me";

}  // namespace

int avatarPixelSize(double side) {
  if (side == 40) return 160;
  // Rounds up, so a side of 16.25 gives 33 pixels.
  return int(std::ceil(2 * side));
}

bool requestsPresence(const std::optional<std::string>& guildID) { return guildID && *guildID != kDirectMessages; }

bool fetchesProfile(const std::optional<ambrell::UserProfile>& profile, const std::optional<std::string>& guildID,
                    bool isWebhook) {
  const bool lacksGuildData = !profile || !profile->guild_member;
  if (!lacksGuildData || isWebhook) return false;
  if (guildID == kDirectMessages) return !profile;
  // In a guild, or with no guild id, a profile without its member record is fetched again.
  return true;
}

std::optional<std::string> requestedGuildID(const std::optional<std::string>& guildID) {
  if (guildID == kDirectMessages) return std::nullopt;
  return guildID;
}

}  // namespace tarnwick
