#include "app/accounts/AccountActions.h"

#include "Ambrell/gateway/DiscordGateway.h"
#include "AmbrellCore/rest/DiscordREST.h"
#include "app/accounts/AccountServices.h"
#include "app/accounts/AccountSwitcher.h"
#include "app/core/AppLog.h"
#include "app/core/UIState.h"

namespace tarnwick {

namespace {

const AppLogger log("AccountRow");

}  // namespace

bool switchToAccount(AccountServices& services, const std::string& id) {
  AccountSwitcher& accounts = services.accounts();
  const std::optional<std::string> previous = accounts.activeAccountID();
  accounts.setActiveAccount(id);
  const auto token = accounts.getActiveToken();
  if (!token) {
    log.error("No active token associated with account. This should never happen!");
    accounts.setActiveAccount(previous);
    return false;
  }
  services.state().setLoadingState(UIState::LoadingState::initial);
  services.gateway().disconnect();
  services.restAPI().setToken(*token);
  services.gateway().connect(*token);
  return true;
}

QCoro::Task<void> logOutAccount(AccountServices& services, std::string id, bool isCurrent,
                                std::function<void()> switched) {
  AccountSwitcher& accounts = services.accounts();
  // The signed-in account's session ends first: the service ends it too once the token is logged
  // out (4004), and that refusal must not be taken for the account that the store makes active.
  if (isCurrent) services.gateway().disconnect();
  co_await accounts.logOut(id);
  if (!accounts.accounts().empty()) {
    if (!isCurrent) co_return;
    const std::string next = accounts.activeAccountID().value_or(accounts.accounts().front().id);
    if (switchToAccount(services, next) && switched) switched();
    co_return;
  }
  services.gateway().disconnect();
  services.restAPI().setToken(std::nullopt);
  services.state().setAttemptLogin(true);
  services.state().setLoadingState(UIState::LoadingState::initial);
}

}  // namespace tarnwick
