#pragma once

#include <string>
#include <tuple>

#include "AmbrellCore/coding/Codable.h"
#include "AmbrellCore/models/Role.h"

namespace ambrell {

// A created or changed role, whole (GUILD_ROLE_CREATE and GUILD_ROLE_UPDATE). Offered to users of the
// library; received frames of those events are not decoded into it.
struct GuildRoleEvt {
  std::string guild_id;
  Role role;

  AMBRELL_JSON_CODABLE(GuildRoleEvt);
  static constexpr auto codingFields() {
    return std::tuple{json::field("guild_id", &GuildRoleEvt::guild_id), json::field("role", &GuildRoleEvt::role)};
  }
};

}  // namespace ambrell
