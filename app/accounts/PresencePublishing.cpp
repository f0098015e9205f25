/*
 * Carries out a planned presence change. `publishPresence` sets the local entry and sends the
 * gateway message before it returns, while a coroutine waits for the settings request. The
 * coroutine owns its strings and entries but only refers to the gateway and the REST client, so
 * both must outlive the request.
 */
#include "app/accounts/PresencePublishing.h"

#include <QCoroTask>

#include "Ambrell/gateway/DiscordGateway.h"
#include "Ambrell/rest/UpdateSettingsProto.h"
#include "Ambrell/settings/UserSettingsCoding.h"
#include "AmbrellCore/gateway/GatewayPresenceUpdate.h"
#include "AmbrellCore/rest/RequestError.h"
#include "app/core/AppLog.h"

namespace tarnwick {

namespace {

const AppLogger log("CurrentUserFooter");

QCoro::Task<void> storeStatus(ambrell::DiscordGateway& gateway, ambrell::DiscordREST& rest, std::string userID,
                              std::string proto, std::optional<ambrell::Presence> previous, ambrell::Presence set,
                              std::function<void()> stored) {
  try {
    co_await ambrell::updateSettingsProto(rest, std::move(proto), 1);
  } catch (const ambrell::RequestError& error) {
    log.error("Failed to patch user settings proto with new presence, possibly rate-limited", {{"kind", error.what()}});
    // The map is looked up again after the wait. If a second change replaced the entry before the
    // first one's request failed, the entry no longer equals `set` and the newer status stays.
    const auto current = gateway.presences().find(userID);
    if (current != gateway.presences().end() && current->second == set) gateway.setPresence(userID, std::move(previous));
  }
  // Reached after success and after a RequestError alike, so a caller that counts open updates can
  // count down either way.
  stored();
}

}  // namespace

void publishPresence(ambrell::DiscordGateway& gateway, ambrell::DiscordREST& rest, const std::string& userID,
                     ambrell::PresenceStatus status, PresenceUpdatePlan plan, std::optional<ambrell::Presence> previous,
                     std::function<void()> stored) {
  gateway.setPresence(userID, plan.localEntry);
  gateway.send(ambrell::GatewayOutgoingOpcodes::presenceUpdate,
               ambrell::GatewayPresenceUpdate{0, std::move(plan.activities), status, false});
  // The task is not awaited: a QCoro task starts at once and keeps running when its handle is
  // dropped.
  storeStatus(gateway, rest, userID, ambrell::serializeUserSettings(plan.settings), std::move(previous),
              std::move(plan.localEntry), std::move(stored));
}

}  // namespace tarnwick
