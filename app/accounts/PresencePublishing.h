#pragma once

#include <functional>
#include <optional>
#include <string>

#include "AmbrellCore/models/Presence.h"
#include "AmbrellCore/models/PresenceStatus.h"
#include "app/accounts/PresenceUpdate.h"

namespace ambrell {
class DiscordGateway;
class DiscordREST;
}  // namespace ambrell

namespace tarnwick {

// Puts one planned change of the user's own status into effect: the user's entry of the presence map
// at once, then the gateway's presence update, then the service's stored settings. When storing fails,
// the entry goes back to `previous` (the entry before the change), unless something else has changed
// it since (a newer update, or the service's own presence event). `stored` runs once the service has
// answered; the update runs to its end whether or not whoever started it is still there.
void publishPresence(ambrell::DiscordGateway& gateway, ambrell::DiscordREST& rest, const std::string& userID,
                     ambrell::PresenceStatus status, PresenceUpdatePlan plan, std::optional<ambrell::Presence> previous,
                     std::function<void()> stored);

}  // namespace tarnwick
