#pragma once

#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "AmbrellCore/coding/Codable.h"
#include "AmbrellCore/coding/Date.h"
#include "AmbrellCore/models/User.h"

namespace ambrell {

// A user's membership of one guild. READY's member lists carry `user_id` in place of `user`.
struct Member {
  std::optional<User> user;
  std::optional<std::string> nick;
  // The member's avatar for this guild only.
  std::optional<std::string> avatar;
  // Role ids, in the service's order.
  std::vector<std::string> roles;
  Date joined_at;
  // When the member started boosting the guild.
  std::optional<Date> premium_since;
  bool deaf = false;
  bool mute = false;
  std::optional<bool> pending;
  // The member's permissions in the channel of an interaction, as the service's decimal text.
  std::optional<std::string> permissions;
  // The end of the member's time-out.
  std::optional<Date> communication_disabled_until;
  std::optional<std::string> user_id;
  std::optional<std::string> guild_id;

  // One line: "Member" and the record's JSON.
  std::string debugDescription() const;

  AMBRELL_JSON_CODABLE(Member);
  static constexpr auto codingFields() {
    return std::tuple{json::field("user", &Member::user),
                      json::field("nick", &Member::nick),
                      json::field("avatar", &Member::avatar),
                      json::field("roles", &Member::roles),
                      json::field("joined_at", &Member::joined_at),
                      json::field("premium_since", &Member::premium_since),
                      json::field("deaf", &Member::deaf),
                      json::field("mute", &Member::mute),
                      json::field("pending", &Member::pending),
                      json::field("permissions", &Member::permissions),
                      json::field("communication_disabled_until", &Member::communication_disabled_until),
                      json::field("user_id", &Member::user_id),
                      json::field("guild_id", &Member::guild_id)};
  }
};

}  // namespace ambrell
