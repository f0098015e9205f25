/*
 * Gives the account views their shared services and holds at most one refused sign-in until a
 * login view takes it. signInStarted notes how the token was entered, the store's refusal signal
 * turns that note into a waiting refusal, and takeSignInRefusal hands it out and clears it.
 */
#include "app/accounts/AccountServices.h"

#include <QQmlEngine>

#include "AmbrellCore/config/AmbrellConfig.h"
#include "app/accounts/AccountSwitcher.h"
#include "app/core/Preferences.h"

namespace tarnwick {

AccountServices::AccountServices(UIState& state, ambrell::DiscordGateway& gateway, const SessionReader& session,
                                 ambrell::DiscordREST& restAPI,
                                 AccountSwitcher& accounts, const AnalyticsWrapper& analytics,
                                 const Preferences& preferences, QObject* parent)
    : QObject(parent),
      state_(state),
      gateway_(gateway),
      session_(session),
      restAPI_(restAPI),
      accounts_(accounts),
      analytics_(analytics),
      preferences_(preferences) {
  // The typed-or-captured flag is read when the refusal arrives, so signInStarted must have run
  // before then.
  connect(&accounts_, &AccountSwitcher::pendingTokenRefused, this,
          [this](bool addedAccount) { setRefusal({true, signInFromTokenForm_}, addedAccount); });
}

AccountServices& AccountServices::of(const QObject* qmlObject) {
  QQmlEngine* engine = qmlEngine(qmlObject);
  if (!engine) qFatal("An account view model was made outside a QML engine without its services");
  return *providedInstance<AccountServices>(engine);
}

QStringList AccountServices::captchaHosts() const {
  return preferences_.value(captchaHostsKey).toStringList();
}

QUrl AccountServices::loginAddress() {
  // Ordinary relative resolution applies: a base path of /app/ gives /app/login, but /app gives
  // /login.
  return ambrell::AmbrellConfig::default_().baseURL.resolved(QUrl(QStringLiteral("login")));
}

AccountServices::SignInRefusal AccountServices::takeSignInRefusal() {
  // Copied first, because setRefusal overwrites the member.
  const SignInRefusal taken = refusal_;
  if (taken.waiting) setRefusal({}, false);
  return taken;
}

// Both fields change before the signal, since addAccountRefusalWaiting reads them together.
void AccountServices::setRefusal(SignInRefusal refusal, bool addingAccount) {
  refusal_ = refusal;
  refusedAddingAccount_ = addingAccount;
  Q_EMIT refusalChanged();
}

}  // namespace tarnwick
