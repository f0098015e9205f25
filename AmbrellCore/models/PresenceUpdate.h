/*
 * Carries one presence change from JSON to Presence::fromUpdate, which takes the user's id, both
 * statuses and the activities from it. The activities replace the earlier list as a whole, so an
 * empty list is meaningful.
 */
#pragma once

#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "AmbrellCore/coding/Codable.h"
#include "AmbrellCore/models/Activity.h"
#include "AmbrellCore/models/PresenceClientStatus.h"
#include "AmbrellCore/models/PresenceStatus.h"
#include "AmbrellCore/models/PresenceUser.h"

namespace ambrell {

// A change of one user's presence, as PRESENCE_UPDATE delivers it.
struct PresenceUpdate {
  PresenceUser user;
  std::optional<std::string> guild_id;
  // The starting value of a fresh record; the coding entry below does not mark it as a default for
  // a missing key.
  PresenceStatus status = PresenceStatus::offline;
  std::vector<Activity> activities;
  PresenceClientStatus client_status;

  AMBRELL_JSON_CODABLE(PresenceUpdate);
  static constexpr auto codingFields() {
    return std::tuple{json::field("user", &PresenceUpdate::user),
                      json::field("guild_id", &PresenceUpdate::guild_id),
                      json::field("status", &PresenceUpdate::status),
                      // one activity that cannot be read is left out alone
                      json::field("activities", &PresenceUpdate::activities,
                                  json::skipUnreadable(&Activity::reportUnreadable)),
                      json::field("client_status", &PresenceUpdate::client_status)};
  }
};

}  // namespace ambrell
