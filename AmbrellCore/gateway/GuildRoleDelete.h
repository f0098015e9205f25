#pragma once

#include <string>
#include <tuple>

#include "AmbrellCore/coding/Codable.h"

namespace ambrell {

// The payload of GUILD_ROLE_DELETE: the id of the deleted role travels under "role_id". Offered to users
// of the library; received frames of that event are not decoded into it.
struct GuildRoleDelete {
  std::string guild_id;
  std::string role;

  AMBRELL_JSON_CODABLE(GuildRoleDelete);
  static constexpr auto codingFields() {
    return std::tuple{json::field("guild_id", &GuildRoleDelete::guild_id),
                      json::field("role_id", &GuildRoleDelete::role)};
  }
};

}  // namespace ambrell
