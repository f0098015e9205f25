#pragma once

#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "AmbrellCore/coding/Codable.h"
#include "AmbrellCore/messages/MembershipState.h"
#include "AmbrellCore/models/User.h"

namespace ambrell {

// A member of the developer team that owns an application. The service no longer sends `permissions`
// (a member's `role`, which it sends now, is not read), so an absent or null list reads as none.
struct TeamMember {
  MembershipState membership_state{};
  std::optional<std::vector<std::string>> permissions;
  std::string team_id;
  User user;

  AMBRELL_JSON_CODABLE(TeamMember);
  static constexpr auto codingFields() {
    return std::tuple{json::field("membership_state", &TeamMember::membership_state),
                      json::field("permissions", &TeamMember::permissions),
                      json::field("team_id", &TeamMember::team_id), json::field("user", &TeamMember::user)};
  }
};

}  // namespace ambrell
