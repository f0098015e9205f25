/*
 * Gathers the application's long-lived objects behind one object that QML-created view models can
 * fetch from their engine. It borrows what it is given by reference, so those objects must outlive
 * it, but it owns the typing bookkeeping and the invite lookup function. The session is read
 * through the relay, while subscriptions go straight to the gateway.
 */
#include "app/navigation/NavigationServices.h"

#include <QQmlEngine>

#include "Ambrell/gateway/DiscordGateway.h"
#include "AmbrellCore/rest/DiscordREST.h"
#include "app/core/GatewayEventRelay.h"
#include "app/core/QmlServices.h"
#include "app/core/UIState.h"

namespace tarnwick {

NavigationServices::NavigationServices(UIState& state, ambrell::DiscordGateway& gateway, GatewayEventRelay& relay,
                                       Preferences& preferences, Localizer& localizer, ambrell::TimerSource& timers,
                                       const AnalyticsWrapper& analytics, InviteLookup lookUpInvite, QObject* parent)
    : QObject(parent),
      state_(state),
      gateway_(gateway),
      relay_(relay),
      preferences_(preferences),
      localizer_(localizer),
      typing_(*state.serverCtx(), timers,
              [&gateway]() -> std::optional<std::string> {
                // Read at each call, not once at construction, so a user who enters the cache
                // later is still found.
                const auto& user = gateway.cache().user;
                return user ? std::optional(user->id) : std::nullopt;
              }),
      analytics_(analytics),
      lookUpInvite_(std::move(lookUpInvite)) {}

const SessionReader& NavigationServices::session() const { return relay_.session(); }

void NavigationServices::subscribeTypingNotices(const std::string& guildID) {
  gateway_.subscribeGuildEvents(guildID, std::nullopt);
}

InviteLookup NavigationServices::restInviteLookup(ambrell::DiscordREST& rest) {
  // The returned function holds only a reference, so the REST client must outlive every copy of
  // it.
  return [&rest](std::string code, std::string input) {
    return rest.resolveInvite(std::move(code), std::move(input), true, true);
  };
}

NavigationServices& NavigationServices::of(const QObject* qmlObject) {
  QQmlEngine* engine = qmlEngine(qmlObject);
  // qFatal ends the program, so the lookup below never gets a null engine.
  if (!engine) qFatal("A navigation view model was made outside a QML engine without its services");
  return *providedInstance<NavigationServices>(engine);
}

}  // namespace tarnwick
