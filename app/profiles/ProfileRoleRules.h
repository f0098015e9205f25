#pragma once

#include <optional>
#include <string>
#include <vector>

#include <QString>

#include "AmbrellCore/models/Role.h"
#include "AmbrellCore/models/UserProfile.h"

namespace tarnwick {

// The roles block of the profile popover: the user's roles in the guild of the pane.

// Shown whenever a profile is there, except in the direct-message list ("@me"); no guild at all
// counts as a guild.
bool showsRoles(const std::optional<ambrell::UserProfile>& profile, const std::optional<std::string>& guildID);

// The guild's roles that the profile's member record holds, in the guild's order; none without a
// member record.
std::vector<ambrell::Role> memberRoles(const std::vector<ambrell::Role>& guildRoles, const ambrell::UserProfile& profile);

// The heading's text key: "user.roles.loading" until a member record is there, then "user.roles.none",
// "user.roles.one" or "user.roles.many" by the number of roles shown.
QString rolesHeadingKey(const ambrell::UserProfile& profile, std::size_t shownRoles);

}  // namespace tarnwick
