#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include "app/core/QmlServices.h"

namespace ambrell {
class DiscordGateway;
class DiscordREST;
}  // namespace ambrell

namespace tarnwick {

class AccountSwitcher;
class UIState;

// Brings the session up with the stored active account, and keeps it up when the service refuses a
// token. One per process.
//
// The start-up action runs each time the main window's content comes on screen: once the session has
// a socket it does nothing; otherwise it connects the gateway and the shared REST client with the
// active token, or shows the login screen when there is none. Asked before the account store has its
// tokens from the keychain, it runs once they are there.
//
// The authentication-failure handler is registered once, when this object is made, so it serves
// whichever path made the first connection (the start-up action or the login screen). A refused token
// of a sign-in (the pending token) is dropped alone and remembered as refused: one that was adding an
// account goes back to the stored active account, one from the login screen back to the login screen;
// a refused stored token removes that account and tries the next.
// With no account left, the login screen is shown and the start-up phase returns to `initial`.
class StartupConnection : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON

 public:
  // `restAPI`: the application's one REST client.
  StartupConnection(ambrell::DiscordGateway& gateway, ambrell::DiscordREST& restAPI, UIState& state,
                    AccountSwitcher& accounts, QObject* parent = nullptr);
  ~StartupConnection() override;

  static StartupConnection* create(QQmlEngine* engine, QJSEngine*) { return providedInstance<StartupConnection>(engine); }

  Q_INVOKABLE void runStartupAction();

 private:
  void handleAuthFailure();
  void showLogin();

  ambrell::DiscordGateway& gateway_;
  ambrell::DiscordREST& restAPI_;
  UIState& state_;
  AccountSwitcher& accounts_;
  int authFailureHandler_ = 0;
  bool waitingForTokens_ = false;
};

}  // namespace tarnwick
