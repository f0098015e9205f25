#pragma once

#include <QObject>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include "app/shell/QmlServices.h"

namespace ambrell {
class DiscordGateway;
class DiscordREST;
}  // namespace ambrell

namespace tarnwick {

class AccountSwitcher;
class AnalyticsWrapper;
class UIState;

// What the login screen, the current user's footer and the account views need of the rest of the
// application, made once by main() (or a test) and provided to the QML engine; a view model that QML
// creates takes it from its engine.
class AccountServices : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
  Q_PROPERTY(QUrl loginAddress READ loginAddress CONSTANT)
  Q_PROPERTY(QString captchaHost READ captchaHost CONSTANT)

 public:
  // `restAPI`: the application's one REST client. `captchaHost`: the one host besides the login
  // page that may load inside the login view, in frames and over https only; empty allows none.
  AccountServices(UIState& state, ambrell::DiscordGateway& gateway, ambrell::DiscordREST& restAPI,
                  AccountSwitcher& accounts, const AnalyticsWrapper& analytics, QString captchaHost = {},
                  QObject* parent = nullptr);

  static AccountServices* create(QQmlEngine* engine, QJSEngine*) { return providedInstance<AccountServices>(engine); }
  // The services provided to the engine of a QML-created object; stops the program when none were.
  static AccountServices& of(const QObject* qmlObject);

  UIState& state() const { return state_; }
  ambrell::DiscordGateway& gateway() const { return gateway_; }
  ambrell::DiscordREST& restAPI() const { return restAPI_; }
  AccountSwitcher& accounts() const { return accounts_; }
  const AnalyticsWrapper& analytics() const { return analytics_; }
  const QString& captchaHost() const { return captchaHost_; }

  // The service's web login page: "login" under the configured base address (https on the service's
  // host; the double's loopback address in the demo and the tests).
  static QUrl loginAddress();

  // The footer's gear: whoever shows the settings window listens to `settingsWindowRequested`.
  Q_INVOKABLE void showSettingsWindow() { Q_EMIT settingsWindowRequested(); }

 Q_SIGNALS:
  void settingsWindowRequested();

 private:
  UIState& state_;
  ambrell::DiscordGateway& gateway_;
  ambrell::DiscordREST& restAPI_;
  AccountSwitcher& accounts_;
  const AnalyticsWrapper& analytics_;
  const QString captchaHost_;
};

}  // namespace tarnwick
