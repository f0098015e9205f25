/*
 * Models a team together with its members, and its field table ties each JSON key to the member
 * that holds it.
 */
#pragma once

#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "AmbrellCore/coding/Codable.h"
#include "AmbrellCore/messages/TeamMember.h"

namespace ambrell {

// The developer team that owns an application.
struct Team {
  std::optional<std::string> icon;
  std::string id;
  // Read without skipUnreadable, so one member that cannot be read fails the whole team.
  std::vector<TeamMember> members;
  std::string name;
  std::string owner_user_id;

  AMBRELL_JSON_CODABLE(Team);
  static constexpr auto codingFields() {
    return std::tuple{json::field("icon", &Team::icon), json::field("id", &Team::id),
                      json::field("members", &Team::members), json::field("name", &Team::name),
                      json::field("owner_user_id", &Team::owner_user_id)};
  }
};

}  // namespace ambrell
