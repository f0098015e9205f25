#pragma once

#include <string>
#include <tuple>

#include "AmbrellCore/coding/Codable.h"

namespace ambrell {

// A user added to or removed from a guild's scheduled event (GUILD_SCHEDULED_EVENT_USER_ADD and _REMOVE).
// Offered to users of the library; received frames of those events are not decoded into it.
struct GuildSchEvtUserEvt {
  std::string guild_scheduled_event_id;
  std::string user_id;
  std::string guild_id;

  AMBRELL_JSON_CODABLE(GuildSchEvtUserEvt);
  static constexpr auto codingFields() {
    using G = GuildSchEvtUserEvt;
    return std::tuple{json::field("guild_scheduled_event_id", &G::guild_scheduled_event_id),
                      json::field("user_id", &G::user_id), json::field("guild_id", &G::guild_id)};
  }
};

}  // namespace ambrell
