/*
 * Builders for the records that the profile tests feed to view models and views. Each fills the
 * few fields a test cares about and leaves the rest as the record's own defaults, so a test states
 * only what matters to it. The builders combine: profileOf takes what user makes, and presence
 * takes a list of what activity makes.
 */
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "AmbrellCore/models/Member.h"
#include "AmbrellCore/models/Presence.h"
#include "AmbrellCore/models/Role.h"
#include "AmbrellCore/models/User.h"
#include "AmbrellCore/models/UserProfile.h"

namespace tarnwick::test {

inline ambrell::User user(std::string id, std::string username = "ada", std::string discriminator = "0042") {
  ambrell::User value;
  value.id = std::move(id);
  value.username = std::move(username);
  value.discriminator = std::move(discriminator);
  return value;
}

// A missing role list and an empty one differ: nullopt leaves guild_member unset, as for someone
// outside the guild, while an empty vector gives a member who has no roles.
inline ambrell::UserProfile profileOf(ambrell::User user, std::optional<std::vector<std::string>> memberRoles = std::nullopt) {
  ambrell::UserProfile profile;
  profile.user = std::move(user);
  if (memberRoles) {
    ambrell::Member member;
    member.roles = *memberRoles;
    profile.guild_member = member;
  }
  return profile;
}

inline ambrell::Role role(std::string id, std::string name, std::int64_t color = 0) {
  ambrell::Role value;
  value.id = std::move(id);
  value.name = std::move(name);
  value.color = color;
  return value;
}

inline ambrell::Activity activity(ambrell::ActivityType type, std::optional<std::string> state) {
  ambrell::Activity value;
  value.name = "activity";
  value.type = type;
  value.state = std::move(state);
  return value;
}

inline ambrell::Presence presence(std::string userID, ambrell::PresenceStatus status,
                                  std::vector<ambrell::Activity> activities = {}) {
  ambrell::Presence value;
  value.user_id = std::move(userID);
  value.status = status;
  value.activities = std::move(activities);
  return value;
}

}  // namespace tarnwick::test
