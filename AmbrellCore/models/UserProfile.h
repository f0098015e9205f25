#pragma once

#include <optional>
#include <tuple>
#include <vector>

#include "AmbrellCore/coding/Codable.h"
#include "AmbrellCore/coding/Date.h"
#include "AmbrellCore/models/Connection.h"
#include "AmbrellCore/models/Member.h"
#include "AmbrellCore/models/MutualGuild.h"
#include "AmbrellCore/models/User.h"

namespace ambrell {

// A user's profile as the profile request returns it; also built on the device for the signed-in
// account, with no linked accounts and every optional field absent.
struct UserProfile {
  std::vector<Connection> connected_accounts;
  std::optional<Member> guild_member;
  std::optional<Date> premium_guild_since;
  std::optional<Date> premium_since;
  // A subscription kind this client does not know reads as none, as for `User`.
  std::optional<User::PremiumType> premium_type;
  std::optional<std::vector<MutualGuild>> mutual_guilds;
  User user;

  AMBRELL_JSON_CODABLE(UserProfile);
  static constexpr auto codingFields() {
    return std::tuple{json::field("connected_accounts", &UserProfile::connected_accounts),
                      json::field("guild_member", &UserProfile::guild_member),
                      json::field("premium_guild_since", &UserProfile::premium_guild_since),
                      json::field("premium_since", &UserProfile::premium_since),
                      json::field("premium_type", &UserProfile::premium_type, json::absentWhenUnlisted),
                      json::field("mutual_guilds", &UserProfile::mutual_guilds),
                      json::field("user", &UserProfile::user)};
  }
};

}  // namespace ambrell
