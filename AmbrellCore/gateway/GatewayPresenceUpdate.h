#pragma once

#include <cstdint>
#include <tuple>
#include <vector>

#include "AmbrellCore/coding/Codable.h"
#include "AmbrellCore/models/ActivityOutgoing.h"
#include "AmbrellCore/models/PresenceStatus.h"

namespace ambrell {

// The client's presence, sent on its own and as the initial presence inside IDENTIFY. Every key is
// always written, "activities" as [] when there are none.
struct GatewayPresenceUpdate {
  int64_t since;
  std::vector<ActivityOutgoing> activities;
  PresenceStatus status;
  bool afk;

  AMBRELL_JSON_CODABLE(GatewayPresenceUpdate);
  static constexpr auto codingFields() {
    using P = GatewayPresenceUpdate;
    return std::tuple{json::field("since", &P::since), json::field("activities", &P::activities),
                      json::field("status", &P::status), json::field("afk", &P::afk)};
  }
};

}  // namespace ambrell
