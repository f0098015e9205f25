/*
 * Drives the login screen from its first state to the hand-off of a token. `login` only puts the
 * typed token into the web view model; a change of that model's token, whatever its source,
 * reaches `handOff` through `tokenChanged`. `handOff` does nothing until the services are set, by
 * the second constructor or by `componentComplete`, and both then call `start`, which settles
 * whether the page is held.
 */
#include "app/accounts/LoginViewModel.h"

#include <QQmlEngine>

#include "Ambrell/gateway/DiscordGateway.h"
#include "AmbrellCore/rest/DiscordREST.h"
#include "app/accounts/AccountServices.h"
#include "app/accounts/AccountSwitcher.h"
#include "app/accounts/LoginOrigin.h"
#include "app/core/AnalyticsWrapper.h"
#include "app/core/AppLog.h"
#include "app/core/UIState.h"

namespace tarnwick {

namespace {

const AppLogger log("LoginView");

// From this use of the hidden shortcut on, each use shows or hides the token form.
constexpr int kTokenFormPresses = 5;

}  // namespace

LoginViewModel::LoginViewModel(QObject* parent)
    : QObject(parent), loginWVModel_(addressText(AccountServices::loginAddress())) {
  // The model is a member of this object, so the QML engine must not take ownership and delete it.
  QQmlEngine::setObjectOwnership(&loginWVModel_, QQmlEngine::CppOwnership);
  connect(&loginWVModel_, &WebViewModel::tokenChanged, this, &LoginViewModel::handOff);
}

LoginViewModel::LoginViewModel(AccountServices& services, bool addingAccount, QObject* parent)
    : LoginViewModel(parent) {
  services_ = &services;
  addingAccount_ = addingAccount;
  start();
}

void LoginViewModel::componentComplete() {
  // Services given to the constructor mean that `start` has already run and taken the waiting
  // refusal.
  if (services_) return;
  services_ = &AccountServices::of(this);
  start();
}

void LoginViewModel::start() {
  const AccountServices::SignInRefusal refusal = services_->takeSignInRefusal();
  // Announced: QML has read the initial values by the time the screen is complete.
  if (refusal.waiting) {
    setRefused(true);
    pageHeld_ = true;
    if (refusal.fromTokenForm) {
      tokenCount_ = kTokenFormPresses;
      tokenView_ = true;
      Q_EMIT tokenCountChanged();
      Q_EMIT tokenViewChanged();
    }
  }
  started_ = true;
  // Needed without a refusal too: `pageHeld` reads true until `started_` is set, so this is where
  // it turns false and the page can be made.
  Q_EMIT pageHeldChanged();
}

void LoginViewModel::appear() {
  services_->analytics().event(AnalyticsWrapper::EventType::impressionUserLogin);
}

void LoginViewModel::tokenLogin() {
  ++tokenCount_;
  Q_EMIT tokenCountChanged();
  // Uses one to four only count; the fifth opens the form, the sixth closes it again. After a
  // refused typed token the count starts at 5, so the very next use already toggles the form.
  if (tokenCount_ < kTokenFormPresses) return;
  tokenView_ = !tokenView_;
  Q_EMIT tokenViewChanged();
}

void LoginViewModel::back() {
  tokenView_ = !tokenView_;
  Q_EMIT tokenViewChanged();
}

void LoginViewModel::login(const QString& token) {
  loginWVModel_.setToken(ambrell::Secret(token.toStdString()));
}

void LoginViewModel::retry() {
  setRefused(false);
  // A held page does not exist yet, so lifting the hold is enough to load it. A page that is
  // already there needs its failure cleared and an explicit reload.
  if (pageHeld_) {
    // The page is made now, and loads.
    pageHeld_ = false;
    Q_EMIT pageHeldChanged();
    return;
  }
  loginWVModel_.setLoadFailed(false);
  Q_EMIT reloadRequested();
}

void LoginViewModel::setRefused(bool refused) {
  if (refused_ == refused) return;
  refused_ = refused;
  Q_EMIT refusedChanged();
}

void LoginViewModel::handOff() {
  const auto& token = loginWVModel_.token();
  if (!token || !services_) return;
  AccountSwitcher& accounts = services_->accounts();
  if (accounts.wasRefused(*token)) {
    log.warning("A token the service refused was handed over again; it is not tried twice");
    setRefused(true);
    return;
  }
  setRefused(false);
  services_->signInStarted(tokenView_);
  // Must come before the gateway connects: READY names the account this token belongs to, so the
  // store has to hold the token by then.
  accounts.setPendingToken(*token, addingAccount_);
  UIState& state = services_->state();
  if (state.loadingState() == UIState::LoadingState::messageLoad) {
    services_->gateway().disconnect();
    state.setLoadingState(UIState::LoadingState::initial);
  }
  services_->gateway().connect(*token);
  services_->restAPI().setToken(*token);
  state.setAttemptLogin(false);
  Q_EMIT loggedIn();
}

}  // namespace tarnwick
