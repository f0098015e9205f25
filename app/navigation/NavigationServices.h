#pragma once

#include <functional>
#include <string>

#include <QCoroTask>
#include <QObject>

#include "AmbrellCore/gateway/TimerSource.h"
#include "AmbrellCore/models/Invite.h"
#include "app/navigation/TypingIndicators.h"

namespace ambrell {
class DiscordGateway;
class DiscordREST;
}

namespace tarnwick {

class AnalyticsWrapper;
class GatewayEventRelay;
class Localizer;
class Preferences;
class SessionReader;
class UIState;

// Looks an invite up by its code (`input` is the text it was cut from); throws RequestError.
using InviteLookup = std::function<QCoro::Task<ambrell::Invite>(std::string code, std::string input)>;

// What the navigation views need of the rest of the application, made once by main() (or a test)
// and provided to the QML engine; a view model that QML creates takes it from its engine. It also
// keeps the process's typing bookkeeping, which outlives any one guild pane.
class NavigationServices : public QObject {
  Q_OBJECT

 public:
  NavigationServices(UIState& state, ambrell::DiscordGateway& gateway, GatewayEventRelay& relay,
                     Preferences& preferences, Localizer& localizer, ambrell::TimerSource& timers,
                     const AnalyticsWrapper& analytics, InviteLookup lookUpInvite, QObject* parent = nullptr);

  // Invites looked up through the application's REST client (with counts and expiry).
  static InviteLookup restInviteLookup(ambrell::DiscordREST& rest);

  // The services provided to the engine of a QML-created object; stops the program when none were.
  static NavigationServices& of(const QObject* qmlObject);

  UIState& state() const { return state_; }
  ambrell::DiscordGateway& gateway() const { return gateway_; }
  GatewayEventRelay& relay() const { return relay_; }
  const SessionReader& session() const;
  // Asks the session for the typing notices of the guild (once per session).
  void subscribeTypingNotices(const std::string& guildID);
  Preferences& preferences() const { return preferences_; }
  Localizer& localizer() const { return localizer_; }
  TypingIndicators& typing() { return typing_; }
  const AnalyticsWrapper& analytics() const { return analytics_; }
  const InviteLookup& lookUpInvite() const { return lookUpInvite_; }

 private:
  UIState& state_;
  ambrell::DiscordGateway& gateway_;
  GatewayEventRelay& relay_;
  Preferences& preferences_;
  Localizer& localizer_;
  TypingIndicators typing_;
  const AnalyticsWrapper& analytics_;
  InviteLookup lookUpInvite_;
};

}  // namespace tarnwick
