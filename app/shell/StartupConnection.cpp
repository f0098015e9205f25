#include "app/shell/StartupConnection.h"

#include <QPointer>

#include "Ambrell/gateway/DiscordGateway.h"
#include "AmbrellCore/rest/DiscordREST.h"
#include "app/accounts/AccountSwitcher.h"
#include "app/core/AppLog.h"
#include "app/core/UIState.h"

namespace tarnwick {

namespace {

const AppLogger log("MainApp");

}  // namespace

StartupConnection::StartupConnection(ambrell::DiscordGateway& gateway, ambrell::DiscordREST& restAPI, UIState& state,
                                     AccountSwitcher& accounts, QObject* parent)
    : QObject(parent), gateway_(gateway), restAPI_(restAPI), state_(state), accounts_(accounts) {
  authFailureHandler_ = gateway_.onAuthFailure.addHandler([self = QPointer<StartupConnection>(this)] {
    if (self) self->handleAuthFailure();
  });
  connect(&accounts_, &AccountSwitcher::storedTokensRead, this, [this] {
    if (!waitingForTokens_) return;
    waitingForTokens_ = false;
    // The login screen that took the main window's place meanwhile (the emergency log-out) stays.
    if (!state_.attemptLogin()) runStartupAction();
  });
}

StartupConnection::~StartupConnection() { gateway_.onAuthFailure.removeHandler(authFailureHandler_); }

void StartupConnection::runStartupAction() {
  // Reopening the main window finds the session connected already.
  if (gateway_.socket()) return;
  if (!accounts_.tokensRead()) {
    waitingForTokens_ = true;
    return;
  }
  const auto token = accounts_.getActiveToken();
  if (!token) {
    state_.setAttemptLogin(true);
    return;
  }
  gateway_.connect(*token);
  restAPI_.setToken(*token);
}

void StartupConnection::handleAuthFailure() {
  log.error("Auth failed");
  if (accounts_.pendingToken()) {
    // The refused token was signing in and was never stored: the stored accounts are untouched. A
    // sign-in from the login screen goes back to it (which tells the refusal and leaves its page
    // alone); one that was adding an account goes back to the stored active account, whose login
    // sheet tells it.
    const bool addedAccount = accounts_.pendingTokenAddsAccount();
    accounts_.refusePendingToken();
    if (const auto stored = addedAccount ? accounts_.getActiveToken() : std::nullopt) {
      log.debug("New account refused; reconnecting with the stored active account");
      gateway_.connect(*stored);
      restAPI_.setToken(*stored);
      return;
    }
    showLogin();
    return;
  }
  if (!accounts_.activeAccountID()) {
    log.error("Current ID not found! Showing login instead.");
    showLogin();
    return;
  }
  accounts_.invalidate();
  if (const auto next = accounts_.getActiveToken()) {
    log.debug("Attempting connection with other account");
    gateway_.connect(*next);
    restAPI_.setToken(*next);
    return;
  }
  showLogin();
}

void StartupConnection::showLogin() {
  state_.setAttemptLogin(true);
  state_.setLoadingState(UIState::LoadingState::initial);
}

}  // namespace tarnwick
