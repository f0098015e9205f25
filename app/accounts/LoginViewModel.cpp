#include "app/accounts/LoginViewModel.h"

#include <QQmlEngine>

#include "Ambrell/gateway/DiscordGateway.h"
#include "AmbrellCore/rest/DiscordREST.h"
#include "app/accounts/AccountServices.h"
#include "app/accounts/LoginOrigin.h"
#include "app/shell/AccountSwitcher.h"
#include "app/shell/AnalyticsWrapper.h"
#include "app/shell/UIState.h"

namespace tarnwick {

namespace {

// From this use of the hidden shortcut on, each use shows or hides the token form.
constexpr int kTokenFormPresses = 5;

}  // namespace

LoginViewModel::LoginViewModel(QObject* parent)
    : QObject(parent), loginWVModel_(addressText(AccountServices::loginAddress())) {
  QQmlEngine::setObjectOwnership(&loginWVModel_, QQmlEngine::CppOwnership);
  connect(&loginWVModel_, &WebViewModel::tokenChanged, this, &LoginViewModel::handOff);
}

LoginViewModel::LoginViewModel(AccountServices& services, QObject* parent) : LoginViewModel(parent) {
  services_ = &services;
}

void LoginViewModel::componentComplete() {
  if (!services_) services_ = &AccountServices::of(this);
}

void LoginViewModel::appear() {
  services_->analytics().event(AnalyticsWrapper::EventType::impressionUserLogin);
}

void LoginViewModel::tokenLogin() {
  ++tokenCount_;
  Q_EMIT tokenCountChanged();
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

void LoginViewModel::handOff() {
  const auto& token = loginWVModel_.token();
  if (!token || !services_) return;
  services_->accounts().setPendingToken(*token);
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
