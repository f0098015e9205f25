/*
 * Asks for a restart when a sign-in with a new token leaves the browser engine loaded, but only
 * once that token is confirmed stored. A single check runs at a time, and a run that is itself a
 * restart never asks again.
 */
#include "app/accounts/SignInRestart.h"

#include "app/accounts/AccountSwitcher.h"
#include "app/accounts/BrowserEngineSetup.h"
#include "app/core/AppLog.h"

namespace tarnwick {

namespace {
const AppLogger log("SignInRestart");
}

SignInRestart::SignInRestart(AccountSwitcher& accounts, bool restarted, QObject* parent)
    : QObject(parent), accounts_(accounts), restarted_(restarted) {
  connect(&accounts_, &AccountSwitcher::signedInWithNewToken, this, &SignInRestart::signedIn);
}

void SignInRestart::signedIn(const QString& id, bool addedAccount) {
  if (addedAccount || restarted_ || checking_ || wanted_ || !browserEngineLoaded()) return;
  checking_ = true;
  accounts_.checkTokenStored(id.toStdString(), this, [this](bool stored) {
    // Cleared before the result is looked at, so that after a failed check a later sign-in can try
    // again.
    checking_ = false;
    if (!stored) {
      log.error("The new token is not in the keychain, so the browser engine stays loaded for this run");
      return;
    }
    log.info("Starting afresh without the browser engine, signed in from the keychain");
    wanted_ = true;
    Q_EMIT restartWanted();
  });
}

}  // namespace tarnwick
