#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include "app/core/QmlServices.h"

namespace ambrell {
class DiscordGateway;
class DiscordREST;
}  // namespace ambrell

namespace tarnwick {

class AccountSwitcher;
class AnalyticsWrapper;
class Preferences;
class SessionReader;
class UIState;

// What the login screen, the current user's footer and the account views need of the rest of the
// application, made once by main() (or a test) and provided to the QML engine; a view model that QML
// creates takes it from its engine.
//
// It also carries a refused sign-in to the view that tells it: when the service refuses the token of
// a sign-in, the next login screen or add-account sheet that is made takes the refusal
// (takeSignInRefusal) and says so. While the refusal of an added account waits,
// `addAccountRefusalWaiting` is true: the footer of the account the session went back to opens its
// add-account sheet again.
class AccountServices : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
  Q_PROPERTY(QUrl loginAddress READ loginAddress CONSTANT)
  Q_PROPERTY(bool addAccountRefusalWaiting READ addAccountRefusalWaiting NOTIFY refusalChanged)

 public:
  // The preferences key of the captcha provider's hosts ("hcaptcha.com" by default).
  static inline const QString captchaHostsKey = QStringLiteral("local.captchaHosts");

  // `session`: what the views read of `gateway`; `restAPI`: the application's one REST client.
  AccountServices(UIState& state, ambrell::DiscordGateway& gateway, const SessionReader& session, ambrell::DiscordREST& restAPI,
                  AccountSwitcher& accounts, const AnalyticsWrapper& analytics, const Preferences& preferences,
                  QObject* parent = nullptr);

  static AccountServices* create(QQmlEngine* engine, QJSEngine*) { return providedInstance<AccountServices>(engine); }
  // The services provided to the engine of a QML-created object; stops the program when none were.
  static AccountServices& of(const QObject* qmlObject);

  UIState& state() const { return state_; }
  ambrell::DiscordGateway& gateway() const { return gateway_; }
  const SessionReader& session() const { return session_; }
  ambrell::DiscordREST& restAPI() const { return restAPI_; }
  AccountSwitcher& accounts() const { return accounts_; }
  const AnalyticsWrapper& analytics() const { return analytics_; }
  // The hosts, besides the login page, whose pages may load inside the login view: in frames, over
  // https only, each host with the hosts under it (LoginOrigin.h). The service's page shows its
  // captcha from them.
  Q_INVOKABLE QStringList captchaHosts() const;

  // The service's web login page: "login" under the configured base address (https on the service's
  // host; the double's loopback address in the demo and the tests).
  static QUrl loginAddress();

  // A login view hands a token over; `fromTokenForm`: it was typed, not captured from the page.
  void signInStarted(bool fromTokenForm) { signInFromTokenForm_ = fromTokenForm; }
  bool addAccountRefusalWaiting() const { return refusal_.waiting && refusedAddingAccount_; }
  // What a newly made login view shows: whether a refused sign-in waits to be told, and if so
  // whether its token was typed. The refusal is told once.
  struct SignInRefusal {
    bool waiting = false;
    bool fromTokenForm = false;
  };
  SignInRefusal takeSignInRefusal();

  // The footer's gear: whoever shows the settings window listens to `settingsWindowRequested`.
  Q_INVOKABLE void showSettingsWindow() { Q_EMIT settingsWindowRequested(); }

 Q_SIGNALS:
  void settingsWindowRequested();
  void refusalChanged();

 private:
  void setRefusal(SignInRefusal refusal, bool addingAccount);

  UIState& state_;
  ambrell::DiscordGateway& gateway_;
  const SessionReader& session_;
  ambrell::DiscordREST& restAPI_;
  AccountSwitcher& accounts_;
  const AnalyticsWrapper& analytics_;
  const Preferences& preferences_;
  bool signInFromTokenForm_ = false;
  SignInRefusal refusal_;
  bool refusedAddingAccount_ = false;
};

}  // namespace tarnwick
