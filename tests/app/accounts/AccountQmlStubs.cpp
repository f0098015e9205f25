// What the account views need to be created on their own in the QML load test.
#include "app/accounts/AccountListModel.h"
#include "app/accounts/CurrentUserFooterViewModel.h"
#include "tests/support/AppQmlStubs.h"

namespace tarnwick {
namespace {

// The model is handed context.owner because the returned map carries just a raw pointer to it. It
// is stored as a plain QObject pointer, the form in which QML takes an object property.
TARNWICK_QML_STUBS("AccountRow.qml") {
  auto* accounts = new AccountListModel(context.services.accountServices, &context.owner);
  return {{QStringLiteral("accounts"), QVariant::fromValue<QObject*>(accounts)},
          {QStringLiteral("accountID"), QStringLiteral("700000000000000001")},
          {QStringLiteral("name"), QStringLiteral("trailhead")},
          {QStringLiteral("tag"), QStringLiteral("#0420")},
          {QStringLiteral("avatar"), QUrl()},
          {QStringLiteral("isCurrent"), false}};
}

TARNWICK_QML_STUBS("PresenceMenuButton.qml") {
  auto* footer = new CurrentUserFooterViewModel(context.services.accountServices, &context.owner);
  return {{QStringLiteral("footer"), QVariant::fromValue<QObject*>(footer)}};
}

// Takes a real entry from the footer's own list, so the stub has the keys that the model supplies;
// first() requires that list not to be empty.
TARNWICK_QML_STUBS("PresenceMenuItem.qml") {
  return {{QStringLiteral("entry"), CurrentUserFooterViewModel::presences().first()}};
}

}  // namespace
}  // namespace tarnwick
