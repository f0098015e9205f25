// The start-up action and the authentication-failure handler against the local service double, whose
// gateway closes with 4004 for a token it does not accept.
#include <gtest/gtest.h>

#include <variant>

#include "Ambrell/gateway/DiscordGateway.h"
#include "AmbrellCore/rest/DiscordREST.h"
#include "app/core/UIState.h"
#include "app/shell/StartupConnection.h"
#include "tests/app/accounts/AccountStoreFixture.h"
#include "tests/fakeservice/FakeService.h"
#include "tests/fakeservice/gateway/Opcodes.h"
#include "tests/support/CapturedLog.h"
#include "tests/support/ConfigOverride.h"

namespace tarnwick {
namespace {

using test::AccountStoreFixture;
using test::idsOf;
using test::revealed;
using Ids = std::vector<std::string>;
using Tokens = std::map<std::string, std::string>;

// The process as main() builds it, with the stored state a test puts in place before launching.
struct Process {
  // The order of these members matters: the service is built and started first because the
  // override reads its addresses, and the override stands before the gateway and the REST client
  // are made. Destruction runs the other way, so the service outlives everything that talks to it.
  fakeservice::FakeService service;
  bool started = service.start();
  test::ConfigOverride config{[this](ambrell::AmbrellConfig& c) {
    c.gatewayEndpoint = service.gatewayURL().toString().toStdString();
    c.baseURL = service.baseURL();
  }};
  AccountStoreFixture stored;
  UIState state;
  ambrell::DiscordGateway gateway;
  ambrell::DiscordREST restAPI;
  // Declared after the gateway, the REST client, the state and the stored accounts it is built on,
  // so it is destroyed before them. It stays null until launch().
  std::unique_ptr<StartupConnection> startup;
  int readyCount = 0;

  // Whatever a test stores must be in place before this call. With awaitTokens false the account
  // store is launched without waiting for its tokens, which lets a test act while they are still
  // being read.
  void launch(bool awaitTokens = true) {
    stored.launch(awaitTokens);
    startup = std::make_unique<StartupConnection>(gateway, restAPI, state, accounts());
    // Counts the ready events of all connections together, so a sign-in followed by a successful
    // reconnect brings the count to 2, while a refused token adds nothing.
    gateway.onEvent.addHandler([this](const ambrell::GatewayIncoming::Data& event) {
      if (std::holds_alternative<ambrell::GatewayIncoming::UserReady>(event)) ++readyCount;
    });
  }
  // Usable only after launch(), since stored.current is dereferenced here.
  AccountSwitcher& accounts() { return stored.current->accounts; }

  // The tokens of the IDENTIFY frames the gateway received, in order.
  std::vector<std::string> identifiedWith() {
    std::vector<std::string> tokens;
    for (const auto* frame : service.gateway().framesWithOp(fakeservice::opcode::identify))
      tokens.emplace_back(frame->d.at("token").as_string());
    return tokens;
  }
  // The token the shared REST client sends now.
  std::optional<QByteArray> restToken() {
    // Earlier requests are cleared so that front() below is the one this call causes. The answer
    // to the request does not matter, only the header it was sent with; nullopt means that no
    // request reached the service.
    service.rest().clearRequests();
    auto task = restAPI.getGuilds();
    test::waitUntil([&] { return task.isReady(); });
    if (service.rest().requests().empty()) return std::nullopt;
    return service.rest().requests().front().header("authorization");
  }
  // Each account gets a token made from its id, so "A" is stored with "token-A", which is what the
  // tests compare the IDENTIFY frames with. Without an active id the preference is left unwritten.
  void storeAccounts(const std::vector<std::string>& ids, const std::optional<std::string>& active) {
    std::vector<AccountMeta> records;
    Tokens tokens;
    for (const auto& id : ids) {
      records.push_back(AccountStoreFixture::record(id));
      tokens[id] = "token-" + id;
    }
    stored.storeRecords(records);
    stored.storeTokens(tokens);
    if (active) stored.preferences.setValue(AccountSwitcher::ACTIVE_KEY, QString::fromStdString(*active));
  }
};

TEST(StartupConnection, WithoutAStoredAccountTheLoginScreenIsShownAndItsConnectionIsKept) {
  Process process;
  ASSERT_TRUE(process.started);
  process.launch();
  process.startup->runStartupAction();
  EXPECT_TRUE(process.state.attemptLogin());
  // No socket means that the action did not even try to connect without a token.
  EXPECT_EQ(process.gateway.socket(), nullptr);

  // The login screen signs in; the main window then comes on screen and runs the action again.
  process.accounts().setPendingToken(ambrell::Secret("token-new"));
  process.gateway.connect(ambrell::Secret("token-new"));
  process.state.setAttemptLogin(false);
  process.startup->runStartupAction();
  ASSERT_TRUE(test::waitUntil([&] { return process.readyCount == 1; }));
  // A second connection would come a little later than the first ready event, so the loop is
  // drained before the connections are counted.
  test::drainEvents();
  EXPECT_EQ(process.service.gateway().connections().size(), 1u) << "no second connection";
}

TEST(StartupConnection, AValidStoredTokenConnectsOnceAndTheRESTClientTakesIt) {
  test::CapturedLog log;
  Process process;
  ASSERT_TRUE(process.started);
  process.storeAccounts({"A"}, "A");
  process.launch();
  process.startup->runStartupAction();
  ASSERT_TRUE(test::waitUntil([&] { return process.readyCount == 1; }));
  EXPECT_FALSE(process.state.attemptLogin());
  EXPECT_EQ(process.identifiedWith(), (std::vector<std::string>{"token-A"}));
  EXPECT_EQ(process.restToken(), QByteArray("token-A"));

  // The main window closes and opens again: nothing reconnects.
  process.startup->runStartupAction();
  test::drainEvents();
  EXPECT_EQ(process.service.gateway().connections().size(), 1u);

  // One handler: a refusal now is handled once.
  process.service.model().restrictTokens({});
  process.gateway.connect(ambrell::Secret("token-A"));
  ASSERT_TRUE(test::waitUntil([&] { return process.state.attemptLogin(); }));
  test::drainEvents();
  const std::string text = log.text();
  // The inner search finds the first message and the outer one starts a character after it, so a
  // second handler's message would be found here.
  EXPECT_EQ(text.find("Auth failed", text.find("Auth failed") + 1), std::string::npos) << text;
}

// The window does not wait for the keychain: an action asked for before the store has its tokens
// neither shows the login screen nor connects without a token, and connects once they are read.
TEST(StartupConnection, AskedBeforeTheKeychainHasAnsweredItConnectsOnceTheTokensAreRead) {
  Process process;
  ASSERT_TRUE(process.started);
  process.storeAccounts({"A"}, "A");
  process.launch(false);
  // Guards the premise of the test: had the tokens been read already, the action would take the
  // ordinary path and the checks below would prove nothing about waiting.
  ASSERT_FALSE(process.accounts().tokensRead());
  process.startup->runStartupAction();
  EXPECT_FALSE(process.state.attemptLogin());
  EXPECT_EQ(process.gateway.socket(), nullptr);

  // The action is not asked for again. The one request made above has to be remembered until the
  // tokens arrive.
  ASSERT_TRUE(test::waitUntil([&] { return process.readyCount == 1; }));
  EXPECT_FALSE(process.state.attemptLogin());
  EXPECT_EQ(process.identifiedWith(), (std::vector<std::string>{"token-A"}));
  EXPECT_EQ(process.restToken(), QByteArray("token-A"));
}

TEST(StartupConnection, TheLoginScreenShownWhileTheKeychainIsReadStaysWhenTheTokensCome) {
  Process process;
  ASSERT_TRUE(process.started);
  process.storeAccounts({"A"}, "A");
  process.launch(false);
  process.startup->runStartupAction();
  // Takes the place of the login screen being opened between the request and the tokens' arrival.
  // The remembered request must then be given up, or it would connect behind the screen.
  process.state.setAttemptLogin(true);
  ASSERT_TRUE(test::waitUntil([&] { return process.accounts().tokensRead(); }));
  test::drainEvents();
  EXPECT_EQ(process.gateway.socket(), nullptr);
  EXPECT_TRUE(process.state.attemptLogin());
}

// The service accepts only B's token. A is tried first because it is active; its refusal removes
// its record and its token and makes B active, and the ready event belongs to B's connection.
TEST(StartupConnection, ARefusedActiveAccountGivesWayToTheNextStoredOne) {
  test::CapturedLog log(ambrell::Logger::Level::debug);
  Process process;
  ASSERT_TRUE(process.started);
  process.storeAccounts({"A", "B"}, "A");
  process.service.model().restrictTokens({"token-B"});
  process.launch();
  process.startup->runStartupAction();
  ASSERT_TRUE(test::waitUntil([&] { return process.readyCount == 1; }));

  EXPECT_EQ(process.identifiedWith(), (std::vector<std::string>{"token-A", "token-B"}));
  EXPECT_TRUE(log.contains("Attempting connection with other account"));
  EXPECT_FALSE(process.state.attemptLogin());
  EXPECT_EQ(idsOf(process.accounts().accounts()), (Ids{"B"}));
  EXPECT_EQ(process.stored.activeAccount(), "B");
  EXPECT_EQ(process.stored.storedTokens(), (Tokens{{"B", "token-B"}}));
  // The REST client must move to the new account together with the gateway, or its requests would
  // still carry the refused token.
  EXPECT_EQ(process.restToken(), QByteArray("token-B"));
}

TEST(StartupConnection, TheOnlyAccountRefusedShowsTheLoginScreenAndResetsThePhase) {
  Process process;
  ASSERT_TRUE(process.started);
  process.storeAccounts({"A"}, "A");
  process.service.model().restrictTokens({});
  process.launch();
  // The phase is moved away from its initial value so that the reset is a real change and emits
  // its signal.
  process.state.setLoadingState(UIState::LoadingState::gatewayConn);
  std::vector<std::string> changes;
  // Both signals write to one list, which keeps the order in which they came and shows a signal
  // sent twice.
  QObject::connect(&process.state, &UIState::attemptLoginChanged, [&] { changes.push_back("attemptLogin"); });
  QObject::connect(&process.state, &UIState::loadingStateChanged, [&] { changes.push_back("loadingState"); });

  process.startup->runStartupAction();
  ASSERT_TRUE(test::waitUntil([&] { return process.state.attemptLogin(); }));
  EXPECT_EQ(process.state.loadingState(), UIState::LoadingState::initial);
  EXPECT_EQ(changes, (std::vector<std::string>{"attemptLogin", "loadingState"})) << "the login screen first, then the phase";
  EXPECT_TRUE(process.accounts().accounts().empty());
  EXPECT_EQ(process.stored.activeAccount(), std::nullopt);
}

// Two accounts are stored but none is marked active, so a refusal cannot be laid to either of
// them. Both records and both tokens must survive, and the login screen is shown instead of a try
// with another account.
TEST(StartupConnection, ARefusalWithoutAnActiveIdRemovesNoAccount) {
  test::CapturedLog log;
  Process process;
  ASSERT_TRUE(process.started);
  process.storeAccounts({"A", "B"}, std::nullopt);
  process.service.model().restrictTokens({});
  process.launch();
  process.startup->runStartupAction();
  ASSERT_TRUE(test::waitUntil([&] { return process.state.attemptLogin(); }));
  EXPECT_TRUE(log.contains("Current ID not found! Showing login instead."));
  EXPECT_EQ(idsOf(process.accounts().accounts()), (Ids{"A", "B"}));
  EXPECT_EQ(process.stored.storedTokens(), (Tokens{{"A", "token-A"}, {"B", "token-B"}}));
}

TEST(StartupConnection, ARefusedPendingTokenIsDroppedAloneAndTheStoredAccountReconnects) {
  Process process;
  ASSERT_TRUE(process.started);
  process.storeAccounts({"A"}, "A");
  process.service.model().restrictTokens({"token-A"});
  process.launch();
  process.startup->runStartupAction();
  ASSERT_TRUE(test::waitUntil([&] { return process.readyCount == 1; }));

  // Adding an account through the add-account sheet, with a token the service refuses.
  int refusals = 0;
  // Adds 1 for a refusal announced as an added account's and 100 for another kind, so the total of
  // 1 expected below rules out a repeat (2) as well as a wrong flag (100 or 101).
  QObject::connect(&process.accounts(), &AccountSwitcher::pendingTokenRefused, [&](bool added) { refusals += added ? 1 : 100; });
  process.accounts().setPendingToken(ambrell::Secret("token-refused"), true);
  process.gateway.connect(ambrell::Secret("token-refused"));
  // The REST client is given the refused token too, so the last check of this test shows that it
  // was put back to the stored account's token.
  process.restAPI.setToken(ambrell::Secret("token-refused"));
  process.state.setAttemptLogin(false);
  // The first ready event was the stored account's sign-in; the second can only be its
  // reconnection, as the service accepts no other token.
  ASSERT_TRUE(test::waitUntil([&] { return process.readyCount == 2; }));

  EXPECT_EQ(process.identifiedWith(), (std::vector<std::string>{"token-A", "token-refused", "token-A"}));
  EXPECT_EQ(process.accounts().pendingToken(), std::nullopt);
  EXPECT_EQ(refusals, 1) << "announced once, as an added account's";
  // The refused token is remembered by itself; the account that was active meanwhile must not be
  // marked along with it.
  EXPECT_TRUE(process.accounts().wasRefused(ambrell::Secret("token-refused")));
  EXPECT_FALSE(process.accounts().wasRefused(ambrell::Secret("token-A")));
  EXPECT_EQ(idsOf(process.accounts().accounts()), (Ids{"A"}));
  EXPECT_EQ(process.stored.storedTokens(), (Tokens{{"A", "token-A"}}));
  EXPECT_EQ(process.stored.activeAccount(), "A");
  EXPECT_FALSE(process.state.attemptLogin());
  EXPECT_EQ(process.restToken(), QByteArray("token-A"));
}

TEST(StartupConnection, ARefusedFirstSignInThroughTheLoginScreenShowsItAgain) {
  Process process;
  ASSERT_TRUE(process.started);
  process.service.model().restrictTokens({});
  process.launch();
  process.startup->runStartupAction();
  ASSERT_TRUE(process.state.attemptLogin());

  // The login screen made the process's first connection; its refusal is handled all the same.
  process.accounts().setPendingToken(ambrell::Secret("token-refused"));
  process.gateway.connect(ambrell::Secret("token-refused"));
  // Puts the login screen away as a sign-in does. Without this the wait below would end at once on
  // the old value, before the refusal had come.
  process.state.setAttemptLogin(false);
  process.state.setLoadingState(UIState::LoadingState::gatewayConn);
  ASSERT_TRUE(test::waitUntil([&] { return process.state.attemptLogin(); }));
  EXPECT_EQ(process.state.loadingState(), UIState::LoadingState::initial);
  EXPECT_EQ(process.accounts().pendingToken(), std::nullopt);
  EXPECT_TRUE(process.accounts().accounts().empty());
}

// A sign-in from the login screen that the service refuses goes back to the login screen, even with
// a stored account to fall back on: the person chose to sign in there.
TEST(StartupConnection, ARefusedSignInFromTheLoginScreenGoesBackToItAndKeepsTheStoredAccounts) {
  Process process;
  ASSERT_TRUE(process.started);
  process.storeAccounts({"A"}, "A");
  process.service.model().restrictTokens({"token-A"});
  process.launch();
  // This is what sets the case apart from the add-account sheet: the login screen was showing, and
  // the pending token is set without the flag for an added account.
  process.state.setAttemptLogin(true);

  process.accounts().setPendingToken(ambrell::Secret("token-refused"));
  process.gateway.connect(ambrell::Secret("token-refused"));
  process.state.setAttemptLogin(false);
  ASSERT_TRUE(test::waitUntil([&] { return process.state.attemptLogin(); }));
  // A single IDENTIFY frame shows that the stored account was not tried after the refusal,
  // although its token would have been accepted.
  EXPECT_EQ(process.identifiedWith(), std::vector<std::string>{"token-refused"});
  EXPECT_EQ(process.state.loadingState(), UIState::LoadingState::initial);
  EXPECT_EQ(idsOf(process.accounts().accounts()), (Ids{"A"}));
  EXPECT_EQ(process.stored.storedTokens(), (Tokens{{"A", "token-A"}}));
  EXPECT_TRUE(process.accounts().wasRefused(ambrell::Secret("token-refused")));
}

}  // namespace
}  // namespace tarnwick
