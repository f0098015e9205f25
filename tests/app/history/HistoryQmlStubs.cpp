// What the history's views need to be created alone by the QML load test.
#include "app/history/HistoryHeader.h"
#include "app/history/MessagesViewModel.h"
#include "tests/app/history/TestMessages.h"
#include "tests/support/AppQmlStubs.h"

namespace {

// The view model takes the context's owner as its parent, so nothing here deletes it. It is
// attached before it is handed over, so a view already finds its state, relay and services while
// it is being created.
QVariantMap withViewModel(tarnwick::test::QmlStubContext& context) {
  auto* viewModel = new tarnwick::MessagesViewModel(&context.owner);
  viewModel->attach(context.services.state, context.services.relay, context.services.historyServices);
  return {{QStringLiteral("viewModel"), QVariant::fromValue<QObject*>(viewModel)}};
}

}  // namespace

TARNWICK_QML_STUBS("MessageInputView.qml") { return withViewModel(context); }
TARNWICK_QML_STUBS("MessageInputReplyView.qml") { return withViewModel(context); }
TARNWICK_QML_STUBS("MessageInputContainer.qml") { return withViewModel(context); }

TARNWICK_QML_STUBS("MessagesViewHeader.qml") {
  return {{QStringLiteral("header"), QVariant::fromValue(tarnwick::historyHeader(std::nullopt, {}))}};
}

// The values need not be a combination the row rules give: the flag tests expect no gap where the
// unread divider stands, while this row gets both. Both dividers and the mention are switched on,
// so their bindings are loaded with true values.
TARNWICK_QML_STUBS("HistoryRow.qml") {
  return {{QStringLiteral("message"), QVariant::fromValue(tarnwick::test::makeMessage({}))},
          {QStringLiteral("messageID"), QStringLiteral("1")},   {QStringLiteral("shrunk"), false},
          {QStringLiteral("unreadDivider"), true},              {QStringLiteral("gap"), 14},
          {QStringLiteral("dayDivider"), true},                 {QStringLiteral("dayText"), QStringLiteral("May 1, 2024")},
          {QStringLiteral("mentioned"), true},                  {QStringLiteral("textLength"), 2}};
}
