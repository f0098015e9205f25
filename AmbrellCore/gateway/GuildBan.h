#pragma once

#include <string>
#include <tuple>

#include "AmbrellCore/coding/Codable.h"
#include "AmbrellCore/models/User.h"

namespace ambrell {

// The guild and the user whom a ban concerns (GUILD_BAN_ADD and GUILD_BAN_REMOVE). Offered to users of
// the library; received frames of those events are not decoded into it.
struct GuildBan {
  std::string guild_id;
  User user;

  AMBRELL_JSON_CODABLE(GuildBan);
  static constexpr auto codingFields() {
    return std::tuple{json::field("guild_id", &GuildBan::guild_id), json::field("user", &GuildBan::user)};
  }
};

}  // namespace ambrell
