/*
 * Decides whether the profile popover has a roles block, which roles it lists and which heading it
 * gets.
 */
#include "app/profiles/ProfileRoleRules.h"

#include <algorithm>

namespace tarnwick {

bool showsRoles(const std::optional<ambrell::UserProfile>& profile, const std::optional<std::string>& guildID) {
  // An empty optional compares unequal to "@me", so a missing guild passes.
  return profile && guildID != "@me";
}

std::vector<ambrell::Role> memberRoles(const std::vector<ambrell::Role>& guildRoles, const ambrell::UserProfile& profile) {
  std::vector<ambrell::Role> shown;
  if (!profile.guild_member) return shown;
  const auto& held = profile.guild_member->roles;
  // Copying from the guild's list keeps its order and drops held ids the guild does not list.
  std::copy_if(guildRoles.begin(), guildRoles.end(), std::back_inserter(shown),
               [&](const ambrell::Role& role) { return std::find(held.begin(), held.end(), role.id) != held.end(); });
  return shown;
}

QString rolesHeadingKey(const ambrell::UserProfile& profile, std::size_t shownRoles) {
  if (!profile.guild_member) return QStringLiteral("user.roles.loading");
  if (shownRoles == 0) return QStringLiteral("user.roles.none");
  if (shownRoles == 1) return QStringLiteral("user.roles.one");
  return QStringLiteral("user.roles.many");
}

}  // namespace tarnwick
