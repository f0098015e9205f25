#pragma once

#include <string>
#include <tuple>
#include <vector>

#include "AmbrellCore/coding/Codable.h"
#include "AmbrellCore/models/Activity.h"
#include "AmbrellCore/models/PresenceClientStatus.h"
#include "AmbrellCore/models/PresenceStatus.h"
#include "AmbrellCore/models/PresenceUpdate.h"

namespace ambrell {

// A user's presence: the status overall and per client, and the activities.
struct Presence {
  std::string user_id;
  PresenceStatus status = PresenceStatus::offline;
  PresenceClientStatus client_status;
  std::vector<Activity> activities;

  // The presence an update announces; an empty activity list means the user has none left.
  static Presence fromUpdate(const PresenceUpdate& update);

  bool operator==(const Presence&) const = default;

  AMBRELL_JSON_CODABLE(Presence);
  static constexpr auto codingFields() {
    return std::tuple{json::field("user_id", &Presence::user_id),
                      json::field("status", &Presence::status),
                      json::field("client_status", &Presence::client_status),
                      // one activity that cannot be read is left out alone
                      json::field("activities", &Presence::activities,
                                  json::skipUnreadable(&Activity::reportUnreadable))};
  }
};

}  // namespace ambrell
