#pragma once

#include <chrono>

#include <QObject>

namespace ambrell {
class DiscordGateway;
class DiscordREST;
class TimerSource;
}  // namespace ambrell

namespace tarnwick {

class AccountSwitcher;
class GatewayEventRelay;
class Preferences;
class ReleaseSource;
class UIState;

// What the main window, its server rail and its loading overlay need of the rest of the application,
// made once by main() (or a test) and provided to the QML engine; the window's view models that QML
// creates take it from their engine.
class MainWindowServices : public QObject {
  Q_OBJECT

 public:
  // The loading overlay offers its emergency log-out this long after it is shown.
  static constexpr std::chrono::milliseconds emergencyLogOutDelay{15'000};

  // `restAPI`: the application's one REST client; `releases`: where the what's-new notes come from;
  // `timers`: the clock of the overlay's delay.
  MainWindowServices(ambrell::DiscordGateway& gateway, GatewayEventRelay& relay, ambrell::DiscordREST& restAPI,
                     UIState& state, AccountSwitcher& accounts, Preferences& preferences, ReleaseSource& releases,
                     ambrell::TimerSource& timers, QObject* parent = nullptr);

  // The services provided to the engine of a QML-created object; stops the program when none were.
  static MainWindowServices& of(const QObject* qmlObject);

  ambrell::DiscordGateway& gateway() const { return gateway_; }
  GatewayEventRelay& relay() const { return relay_; }
  ambrell::DiscordREST& restAPI() const { return restAPI_; }
  UIState& state() const { return state_; }
  AccountSwitcher& accounts() const { return accounts_; }
  Preferences& preferences() const { return preferences_; }
  ReleaseSource& releases() const { return releases_; }
  ambrell::TimerSource& timers() const { return timers_; }

 private:
  ambrell::DiscordGateway& gateway_;
  GatewayEventRelay& relay_;
  ambrell::DiscordREST& restAPI_;
  UIState& state_;
  AccountSwitcher& accounts_;
  Preferences& preferences_;
  ReleaseSource& releases_;
  ambrell::TimerSource& timers_;
};

}  // namespace tarnwick
