#pragma once

#include <functional>
#include <string>

#include <QCoroTask>

namespace tarnwick {

class AccountServices;

// Switches the whole client to the stored account `id`: clears the account-specific preferences,
// makes it the active account, and, with its token, brings the session down and up again with the
// gateway and the shared REST client. Without a token for it nothing is switched, the previously
// active account stays active, and false comes back.
bool switchToAccount(AccountServices& services, const std::string& id);

// Logs the stored account `id` out (the store forgets it and tells the service). When it was the
// signed-in account (`isCurrent`) and others remain, the client switches to the one the store made
// active and `switched` runs; with none left the session ends, the REST client forgets its token
// and the login screen comes. Runs to its end whatever happens to the view that started it.
QCoro::Task<void> logOutAccount(AccountServices& services, std::string id, bool isCurrent,
                                std::function<void()> switched);

}  // namespace tarnwick
