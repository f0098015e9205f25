#pragma once

#include <cstdint>
#include <string>
#include <tuple>

#include "AmbrellCore/coding/Codable.h"
#include "AmbrellCore/coding/Snowflake.h"
#include "AmbrellCore/models/Permissions.h"

namespace ambrell {

// A channel's permission overwrite for one role or one member.
struct PermOverwrite {
  // A role id or a user id.
  Snowflake id;
  // 0 for a role, 1 for a member, kept as the service's code: overwrites apply by id alone, so a new
  // code must not fail the channel.
  int64_t type = 0;
  Permissions allow;
  Permissions deny;

  AMBRELL_JSON_CODABLE(PermOverwrite);
  static constexpr auto codingFields() {
    return std::tuple{json::field("id", &PermOverwrite::id),
                      json::field("type", &PermOverwrite::type),
                      json::field("allow", &PermOverwrite::allow),
                      json::field("deny", &PermOverwrite::deny)};
  }
};

}  // namespace ambrell
