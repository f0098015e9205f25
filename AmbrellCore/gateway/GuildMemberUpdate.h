#pragma once

#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "AmbrellCore/coding/Codable.h"
#include "AmbrellCore/coding/Date.h"
#include "AmbrellCore/models/User.h"

namespace ambrell {

// A member's changed record (GUILD_MEMBER_UPDATE). Not a `Member`: it names its guild, always carries
// the user, and may leave out the join date and voice flags. Offered to users of the library; received
// frames of that event are not decoded into it.
struct GuildMemberUpdate {
  std::string guild_id;
  std::vector<std::string> roles;
  User user;
  std::optional<std::string> nick;
  std::optional<std::string> avatar;
  std::optional<Date> joined_at;
  std::optional<Date> premium_since;
  std::optional<bool> deaf;
  std::optional<bool> mute;
  std::optional<bool> pending;
  std::optional<Date> communication_disabled_until;

  AMBRELL_JSON_CODABLE(GuildMemberUpdate);
  static constexpr auto codingFields() {
    using G = GuildMemberUpdate;
    return std::tuple{json::field("guild_id", &G::guild_id),
                      json::field("roles", &G::roles),
                      json::field("user", &G::user),
                      json::field("nick", &G::nick),
                      json::field("avatar", &G::avatar),
                      json::field("joined_at", &G::joined_at),
                      json::field("premium_since", &G::premium_since),
                      json::field("deaf", &G::deaf),
                      json::field("mute", &G::mute),
                      json::field("pending", &G::pending),
                      json::field("communication_disabled_until", &G::communication_disabled_until)};
  }
};

}  // namespace ambrell
