#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Ambrell/settings/UserSettings.pb.h"
#include "AmbrellCore/models/ActivityOutgoing.h"
#include "AmbrellCore/models/Presence.h"

namespace tarnwick {

// What one change of the user's own status or custom status sends and shows.
struct PresenceUpdatePlan {
  // The activities the gateway is told: those of the current entry (without the custom one when a
  // new text is given or the custom status is cleared), then the new custom status last.
  std::vector<ambrell::ActivityOutgoing> activities;
  // The user's entry of the presence map from now on: the new status, on the desktop, with the
  // activities the entry had (the service's next presence event brings the new ones).
  ambrell::Presence localEntry;
  // Only the status settings: the status text and, when the activities hold a custom status, its
  // text and emoji (never an expiry).
  Discord::UserSettings settings;
};

// `current`: the user's entry of the presence map, if any. An empty `customStatus` is a text too.
PresenceUpdatePlan planPresenceUpdate(const std::optional<ambrell::Presence>& current, const std::string& userID,
                                      ambrell::PresenceStatus status, const std::optional<std::string>& customStatus,
                                      bool clearCustomStatus);

}  // namespace tarnwick
