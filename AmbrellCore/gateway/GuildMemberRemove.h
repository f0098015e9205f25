#pragma once

#include <string>
#include <tuple>

#include "AmbrellCore/coding/Codable.h"
#include "AmbrellCore/models/User.h"

namespace ambrell {

// The guild and a user whose membership of it ended (GUILD_MEMBER_REMOVE). Offered to users of the
// library; received frames of that event are not decoded into it.
struct GuildMemberRemove {
  std::string guild_id;
  User user;

  AMBRELL_JSON_CODABLE(GuildMemberRemove);
  static constexpr auto codingFields() {
    return std::tuple{json::field("guild_id", &GuildMemberRemove::guild_id), json::field("user", &GuildMemberRemove::user)};
  }
};

}  // namespace ambrell
