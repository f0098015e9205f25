// Switching to and logging out of stored accounts, with the real account store (on the test
// keyring), gateway and REST client against the local service double.
#include <memory>


#include <gtest/gtest.h>

#include "Ambrell/gateway/DiscordGateway.h"
#include "AmbrellCore/rest/DiscordREST.h"
#include "app/accounts/AccountListModel.h"
#include "app/accounts/AccountServices.h"
#include "app/accounts/LoginViewModel.h"
#include "app/core/AnalyticsWrapper.h"
#include "app/core/SessionReader.h"
#include "app/core/UIState.h"
#include "app/shell/StartupConnection.h"
#include "tests/app/accounts/AccountStoreFixture.h"
#include "tests/app/shell/ServiceDoubleInUse.h"
#include "tests/fakeservice/FakeService.h"
#include "tests/fakeservice/gateway/Opcodes.h"
#include "tests/support/CheckedModel.h"
#include "tests/support/ConfigOverride.h"
#include "tests/support/RecordingAnalyticsClient.h"

namespace tarnwick {
namespace {

using test::AccountStoreFixture;
using Ids = std::vector<std::string>;

// A complete signed-in client around the local service double. The constructor fills the test
// storage, launches the account store from it and connects the gateway; the helpers then read what
// the double received. The sign-in itself sends the first identify, so a test counts later ones
// from two.
struct AccountWorld : test::ServiceDoubleInUse {
  // Stored accounts in order, the tokens the keychain holds, and the active one, signed in.
  AccountWorld(const Ids& ids, const std::map<std::string, std::string>& tokens, const std::string& active) {
    // Records, tokens and the active id are written before launch(), so that the account store
    // finds them when it starts.
    std::vector<AccountMeta> records;
    for (const auto& id : ids) records.push_back(AccountStoreFixture::record(id, "name-" + id));
    fixture.storeRecords(records);
    fixture.storeTokens(tokens);
    fixture.preferences.setValue(AccountSwitcher::ACTIVE_KEY, QString::fromStdString(active));
    // Two preferences that belong to the active account, planted so that a switch has something to
    // clear.
    fixture.preferences.setValue(QStringLiteral("lastCh.g1"), QStringLiteral("c1"));
    fixture.preferences.setValue(QStringLiteral("lastSelectedGuild"), QStringLiteral("g1"));
    accounts = &fixture.launch().accounts;
    services = std::make_unique<AccountServices>(state, gateway, session, restAPI, *accounts, analytics, fixture.preferences);
    list = std::make_unique<AccountListModel>(*services);
    list->setCurrentUserID(QString::fromStdString(active));
    const auto token = tokens.find(active);
    // An active id without a token leaves the world offline, with signedIn false. The list tests
    // use this with the id "none" to avoid a connection.
    if (token == tokens.end()) return;
    restAPI.setToken(ambrell::Secret(token->second));
    gateway.connect(ambrell::Secret(token->second));
    signedIn = test::waitUntil([&] { return gateway.connected(); });
    // Moves the phase away from initial, so that a later return to initial is a real change and
    // emits its signal.
    state.setLoadingState(UIState::LoadingState::messageLoad);
  }

  // The order of these members matters: they are built from top to bottom and destroyed in
  // reverse. The session reader needs the gateway, the services need everything above them, and
  // the list needs the services. The context goes first, which cuts the test's signal connections
  // while their senders still exist.
  AccountStoreFixture fixture;
  test::RecordingAnalyticsClient analyticsClient;
  AnalyticsWrapper analytics{analyticsClient, QStringLiteral("en")};
  UIState state;
  ambrell::DiscordGateway gateway;
  SessionReader session{gateway};
  ambrell::DiscordREST restAPI;
  // Points into what fixture.launch() returned; it is not owned here.
  AccountSwitcher* accounts = nullptr;
  std::unique_ptr<AccountServices> services;
  std::unique_ptr<AccountListModel> list;
  // A constructor cannot use the ASSERT macros, so the outcome is kept here and the tests that
  // need a session assert it first.
  bool signedIn = false;
  int switched = 0;
  QObject context;

  void countSwitches() {
    QObject::connect(list.get(), &AccountListModel::switched, &context, [this] { ++switched; });
  }
  // The token of the n-th identify the double received.
  std::string identifiedWith(std::size_t nth) {
    const auto* frame = service.gateway().waitForFrame(fakeservice::opcode::identify, nth);
    return frame ? std::string(frame->d.at("token").as_string()) : std::string("<none>");
  }
  std::size_t identifies() {
    std::size_t count = 0;
    for (const auto& frame : service.gateway().frames())
      if (frame->op == fakeservice::opcode::identify) ++count;
    return count;
  }
  // The authorization the shared REST client sends now (none: no header).
  std::optional<QByteArray> restAuthorization() {
    // The old size of the log is the index of the request sent next: with 3 requests logged, the
    // new one is requests()[3].
    const std::size_t before = service.rest().requests().size();
    auto lookUp = restAPI.resolveInvite("code", "code", true, true);
    if (!service.rest().waitForRequests(before + 1)) return QByteArray("<no request>");
    test::waitUntil([&] { return lookUp.isReady(); });
    return service.rest().requests()[before].header("Authorization");
  }
  std::vector<QByteArray> logOutAuthorizations() {
    std::vector<QByteArray> tokens;
    // A log-out without the header is kept as an empty entry, so it still shows up in the
    // comparison.
    for (const auto& request : service.rest().requests())
      if (request.apiPath() == "auth/logout") tokens.push_back(request.header("Authorization").value_or(""));
    return tokens;
  }
  std::vector<std::string> listedIDs() const {
    std::vector<std::string> ids;
    for (const auto& row : list->rows()) ids.push_back(row.key.toStdString());
    return ids;
  }
};

TEST(AccountRows, SwitchingClearsTheAccountsPreferencesAndReconnectsWithItsToken) {
  AccountWorld world({"A", "B"}, {{"A", "token-A"}, {"B", "token-B"}}, "A");
  ASSERT_TRUE(world.signedIn);
  world.countSwitches();
  std::vector<std::string> steps;
  // Both connections are made before the switch and write to the same list, so the list records
  // the order of the phase change and the disconnect.
  QObject::connect(&world.state, &UIState::loadingStateChanged, &world.context, [&] {
    steps.push_back("phase " + UIState::name(world.state.loadingState()).toStdString());
    EXPECT_EQ(world.fixture.activeAccount(), "B") << "the id is stored before anything else";
  });
  QObject::connect(&world.gateway, &ambrell::DiscordGateway::cacheChanged, &world.context,
                   [&] { steps.push_back("disconnect"); });

  world.list->switchTo(QStringLiteral("B"));
  // No wait comes before this check: the phase change and the disconnect must have happened by the
  // time switchTo returns. Only the new identify, read further down, is waited for.
  EXPECT_EQ(steps, (std::vector<std::string>{"phase initial", "disconnect"}));
  EXPECT_EQ(world.switched, 1);
  EXPECT_EQ(world.fixture.activeAccount(), "B");
  EXPECT_FALSE(world.fixture.preferences.contains(QStringLiteral("lastCh.g1")));
  EXPECT_FALSE(world.fixture.preferences.contains(QStringLiteral("lastSelectedGuild")));
  EXPECT_EQ(world.identifiedWith(2), "token-B");
  EXPECT_EQ(world.restAuthorization(), QByteArray("token-B"));
}

// Fault mended: the active account stays the one it was when the chosen account has no token.
TEST(AccountRows, AnAccountWithoutATokenIsDroppedAndTheSessionGoesOn) {
  // B has a record but no token, the state in which a switch to it cannot go ahead.
  AccountWorld world({"A", "B"}, {{"A", "token-A"}}, "A");
  ASSERT_TRUE(world.signedIn);
  world.countSwitches();
  world.list->switchTo(QStringLiteral("B"));
  EXPECT_EQ(world.switched, 0);
  EXPECT_EQ(world.listedIDs(), (Ids{"A"}));
  EXPECT_EQ(world.fixture.activeAccount(), "A");
  EXPECT_EQ(world.state.loadingState(), UIState::LoadingState::messageLoad);
  EXPECT_TRUE(world.gateway.connected());
  // The one identify is that of the sign-in, so the session was kept and not dropped and rebuilt.
  EXPECT_EQ(world.identifies(), 1u);
}

TEST(AccountRows, LoggingOutAnotherAccountLeavesTheSessionAlone) {
  AccountWorld world({"A", "B"}, {{"A", "token-A"}, {"B", "token-B"}}, "A");
  ASSERT_TRUE(world.signedIn);
  world.countSwitches();
  world.list->logOut(QStringLiteral("B"));
  EXPECT_EQ(world.listedIDs(), (Ids{"A"}));
  // The row is gone at once, but the log-out request travels through the event loop and has to be
  // waited for. It must carry B's token although the shared client is signed in as A.
  ASSERT_TRUE(test::waitUntil([&] { return !world.logOutAuthorizations().empty(); }));
  EXPECT_EQ(world.logOutAuthorizations(), std::vector<QByteArray>{"token-B"});
  // Lets a late switch or reconnect happen before the checks that there was none.
  test::drainEvents();
  EXPECT_EQ(world.switched, 0);
  EXPECT_EQ(world.fixture.activeAccount(), "A");
  EXPECT_TRUE(world.gateway.connected());
  EXPECT_EQ(world.identifies(), 1u);
}

// Fault mended: after logging out the signed-in account, the client goes on as the account that the
// store made active, and that is the id stored.
TEST(AccountRows, LoggingOutTheSignedInAccountSwitchesToTheNextOne) {
  AccountWorld world({"A", "B", "C"}, {{"A", "token-A"}, {"B", "token-B"}, {"C", "token-C"}}, "A");
  ASSERT_TRUE(world.signedIn);
  world.countSwitches();
  world.list->logOut(QStringLiteral("A"));
  EXPECT_EQ(world.listedIDs(), (Ids{"B", "C"}));
  // Unlike a direct switch, this one is waited for, since it follows the log-out and not the call
  // itself.
  ASSERT_TRUE(test::waitUntil([&] { return world.switched == 1; }));
  // The request carries the token of the account that leaves, even though the shared client ends
  // up with B's token.
  EXPECT_EQ(world.logOutAuthorizations(), std::vector<QByteArray>{"token-A"});
  EXPECT_EQ(world.fixture.activeAccount(), "B");
  EXPECT_EQ(world.identifiedWith(2), "token-B");
  EXPECT_EQ(world.restAuthorization(), QByteArray("token-B"));
}

TEST(AccountRows, LoggingOutTheLastAccountShowsTheLoginScreen) {
  AccountWorld world({"A"}, {{"A", "token-A"}}, "A");
  ASSERT_TRUE(world.signedIn);
  world.list->logOut(QStringLiteral("A"));
  ASSERT_TRUE(test::waitUntil([&] { return world.state.attemptLogin(); }));
  EXPECT_EQ(world.state.loadingState(), UIState::LoadingState::initial);
  EXPECT_TRUE(test::waitUntil([&] { return !world.gateway.connected(); }));
  EXPECT_TRUE(world.listedIDs().empty());
  // With no account left the active id is absent altogether, not an empty string.
  EXPECT_EQ(world.fixture.activeAccount(), std::nullopt);
  EXPECT_EQ(world.logOutAuthorizations(), std::vector<QByteArray>{"token-A"});
  // The shared client keeps no token of an account that is gone: it sends nothing.
  const std::size_t before = world.service.rest().requests().size();
  auto lookUp = world.restAPI.resolveInvite("code", "code", true, true);
  // The call still completes, so the caller is not left waiting. The drain after it gives a stray
  // request time to reach the log before the sizes are compared.
  ASSERT_TRUE(test::waitUntil([&] { return lookUp.isReady(); }));
  test::drainEvents();
  EXPECT_EQ(world.service.rest().requests().size(), before);
}

// A token from the add-account sheet that the service refuses costs no stored account: the session
// comes back with the stored active token, and the next add-account sheet tells the refusal, once.
TEST(AccountRows, ARefusedNewAccountLeavesTheStoredOnes) {
  AccountWorld world({"A", "B"}, {{"A", "token-A"}, {"B", "token-B"}}, "A");
  ASSERT_TRUE(world.signedIn);
  StartupConnection startup(world.gateway, world.restAPI, world.state, *world.accounts);
  // The token has to be refused by the double before the login sends it.
  world.service.model().revokeToken("refused-token");
  LoginViewModel login(*world.services, true);
  while (!login.tokenView()) login.tokenLogin();
  login.login(QStringLiteral("refused-token"));
  // Three identifies tell the story: the sign-in with token-A, the attempt with the refused token,
  // and the return to token-A.
  EXPECT_EQ(world.identifiedWith(2), "refused-token");
  EXPECT_EQ(world.identifiedWith(3), "token-A");
  EXPECT_TRUE(test::waitUntil([&] { return world.gateway.connected(); }));
  EXPECT_EQ(world.listedIDs(), (Ids{"A", "B"}));
  EXPECT_EQ(world.fixture.activeAccount(), "A");
  // The refused token must not stay pending, or it could still be taken for an account about to be
  // added.
  EXPECT_FALSE(world.accounts->pendingToken().has_value());
  EXPECT_FALSE(world.state.attemptLogin());

  EXPECT_TRUE(world.services->addAccountRefusalWaiting());
  // Creating the sheet takes the waiting refusal. That is why the flag is checked before this line
  // and again after it, and why a second sheet reports nothing.
  LoginViewModel sheet(*world.services, true);
  EXPECT_TRUE(sheet.refused());
  EXPECT_TRUE(sheet.pageHeld());
  EXPECT_TRUE(sheet.tokenView()) << "the token was typed";
  EXPECT_FALSE(world.services->addAccountRefusalWaiting());
  EXPECT_FALSE(LoginViewModel(*world.services, true).refused()) << "told once";
}

TEST(AccountList, MarksTheSignedInAccountAndPutsDividersBetweenRows) {
  struct Row {
    Ids ids;
    QString current;
    std::vector<bool> dividers;
    std::vector<bool> current_;
  };
  // Each row but the last has a divider, so three accounts give true, true, false. The id "Z"
  // matches no record and marks nothing, and the empty list must yield no rows.
  const Row rows[] = {
      {{"A"}, "A", {false}, {true}},
      {{"A", "B", "C"}, "B", {true, true, false}, {false, true, false}},
      {{"A", "B"}, "Z", {true, false}, {false, false}},
      {{}, "A", {}, {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.ids.size());
    std::map<std::string, std::string> tokens;
    for (const auto& id : row.ids) tokens[id] = "token-" + id;
    AccountWorld world(row.ids, tokens, "none");
    test::CheckedModel checked(*world.list);
    // The current id is set after the rows exist, so the marks must follow a change on a filled
    // model and not just its first loading.
    world.list->setCurrentUserID(row.current);
    std::vector<bool> dividers, current;
    for (int i = 0; i < world.list->rowCount(); ++i) {
      const QModelIndex index = world.list->index(i);
      dividers.push_back(index.data(AccountListModel::DividerBelowRole).toBool());
      current.push_back(index.data(AccountListModel::IsCurrentRole).toBool());
    }
    EXPECT_EQ(dividers, row.dividers);
    EXPECT_EQ(current, row.current_);
  }
}

// A removed record takes only its own row; the row that becomes last loses its divider.
TEST(AccountList, ARemovedAccountChangesOnlyWhatDiffers) {
  AccountWorld world({"A", "B", "C"}, {{"A", "token-A"}, {"B", "token-B"}, {"C", "token-C"}}, "A");
  test::CheckedModel checked(*world.list);
  std::vector<std::pair<int, QList<int>>> changes;
  // Starts at -1, which no removal can report, so a missing signal cannot pass for the removal of
  // row 0.
  int removed = -1;
  QObject::connect(world.list.get(), &QAbstractItemModel::dataChanged, &world.context,
                   [&](const QModelIndex& from, const QModelIndex&, const QList<int>& roles) { changes.push_back({from.row(), roles}); });
  QObject::connect(world.list.get(), &QAbstractItemModel::rowsRemoved, &world.context,
                   [&](const QModelIndex&, int first, int) { removed = first; });
  world.list->logOut(QStringLiteral("C"));
  EXPECT_EQ(removed, 2);
  // Rows count from 0. C leaves from row 2, B at row 1 becomes the last and reports its divider
  // role alone, and A at row 0 reports nothing. A model reset or a wider role list would fail
  // here.
  EXPECT_EQ(changes, (std::vector<std::pair<int, QList<int>>>{{1, {AccountListModel::DividerBelowRole}}}));
}

}  // namespace
}  // namespace tarnwick
