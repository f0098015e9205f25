// Logging one stored account out: the store forgets it at once, then the service is told with that
// account's own token, against the local service double.
#include <gtest/gtest.h>

#include "app/core/CrashReporter.h"
#include "tests/app/accounts/AccountStoreFixture.h"
#include "tests/fakeservice/FakeService.h"
#include "tests/support/CapturedLog.h"
#include "tests/support/ConfigOverride.h"

namespace tarnwick {
namespace {

using test::AccountStoreFixture;
using test::idsOf;
using Ids = std::vector<std::string>;
using Tokens = std::map<std::string, std::string>;

// Members are initialised in declaration order: the service starts, the override then reads its
// address, and the fixture comes last. The constructor body runs after that and stores accounts A
// and B, with A active. Moving started below config would read the address before the service is
// up.
struct LogOutSetUp {
  LogOutSetUp() {
    fixture.storeRecords({AccountStoreFixture::record("A"), AccountStoreFixture::record("B")});
    fixture.storeTokens({{"A", "token-A"}, {"B", "token-B"}});
    fixture.preferences.setValue(AccountSwitcher::ACTIVE_KEY, QStringLiteral("A"));
    // A guild remembered from the active account, there so that a test can see the log-out remove
    // it.
    fixture.preferences.setValue(QStringLiteral("lastSelectedGuild"), QStringLiteral("g"));
  }
  fakeservice::FakeService service;
  bool started = service.start();
  test::ConfigOverride config{[this](ambrell::AmbrellConfig& c) { c.baseURL = service.baseURL(); }};
  AccountStoreFixture fixture;
};

TEST(AccountLogOut, TheActiveAccountIsForgottenAndItsOwnTokenLoggedOutWhateverTheServiceAnswers) {
  struct Row {
    const char* name;
    std::optional<fakeservice::HttpReply> reply;  // none: the double's own log-out
  };
  const Row rows[] = {
      {"the service logs the token out", std::nullopt},
      {"the service fails", fakeservice::HttpReply::error(500, 0, "500: Internal Server Error")},
      {"the connection drops", fakeservice::HttpReply::failing(fakeservice::HttpReply::Delivery::dropped)},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // A fresh set-up for each row keeps scripted replies, received requests and stored accounts
    // from carrying over to the next.
    LogOutSetUp setUp;
    ASSERT_TRUE(setUp.started) << setUp.service.errorString().toStdString();
    if (row.reply) setUp.service.rest().script("POST", QStringLiteral("auth/logout"), *row.reply);
    auto& launch = setUp.fixture.launch();
    // The crash reporter is reached through static functions and its user outlives a single row,
    // so it is set again each time; otherwise a later row could pass on what an earlier one
    // cleared.
    CrashReporter::setUser("A");

    auto task = launch.accounts.logOut("A");
    // The store's steps are done before the request is answered.
    EXPECT_EQ(idsOf(launch.accounts.accounts()), (Ids{"B"}));
    // With A gone, the remaining account takes its place as the active one.
    EXPECT_EQ(setUp.fixture.activeAccount(), "B");
    EXPECT_FALSE(setUp.fixture.preferences.contains(QStringLiteral("lastSelectedGuild")));
    ASSERT_TRUE(test::waitUntil([&] { return task.isReady(); }));

    // (Qt's network layer sends a request once more when the connection drops before any answer.)
    ASSERT_FALSE(setUp.service.rest().requests().empty());
    // Each received request is checked, so a repeated one has to be right too. The token must
    // still be A's, although B is already the active account when the service answers.
    for (const auto& request : setUp.service.rest().requests()) {
      EXPECT_EQ(request.method, "POST");
      EXPECT_EQ(request.decodedApiPath(), QStringLiteral("auth/logout"));
      EXPECT_EQ(request.header("authorization"), QByteArray("token-A"));
    }
    EXPECT_EQ(CrashReporter::currentUser(), "");
    EXPECT_EQ(setUp.fixture.storedTokens(), (Tokens{{"B", "token-B"}}));
    EXPECT_EQ(setUp.fixture.storedRecordIDs(), (Ids{"B"}));
  }
}

TEST(AccountLogOut, AFailedRequestIsLoggedByKindWithoutTheToken) {
  // The capture starts before the set-up, so messages from the launch are searched for the token
  // as well.
  test::CapturedLog log;
  LogOutSetUp setUp;
  ASSERT_TRUE(setUp.started);
  setUp.service.rest().script("POST", QStringLiteral("auth/logout"), fakeservice::HttpReply::error(500, 0, "boom"));
  auto& launch = setUp.fixture.launch();
  auto task = launch.accounts.logOut("B");
  ASSERT_TRUE(test::waitUntil([&] { return task.isReady(); }));
  EXPECT_TRUE(log.contains("Logging the account out at the service failed"));
  EXPECT_TRUE(log.contains("unexpectedResponseCode"));
  EXPECT_FALSE(log.contains("token-B"));
  EXPECT_EQ(setUp.fixture.activeAccount(), "A") << "another account's log-out leaves the active one";
}

TEST(AccountLogOut, AnAccountWithoutTokenIsLeftAlone) {
  LogOutSetUp setUp;
  ASSERT_TRUE(setUp.started);
  // This adds a record for C while the stored tokens still cover just A and B, which makes C the
  // account without a token.
  setUp.fixture.storeRecords({AccountStoreFixture::record("A"), AccountStoreFixture::record("B"), AccountStoreFixture::record("C")});
  auto& launch = setUp.fixture.launch();
  auto task = launch.accounts.logOut("C");
  // The task is ready without any waiting, so the log-out ended before starting asynchronous work.
  // The idle keychain shows that no write was begun, and draining the events gives a late request
  // the chance to show up before the count is checked.
  EXPECT_TRUE(task.isReady());
  EXPECT_EQ(idsOf(launch.accounts.accounts()), (Ids{"A", "B", "C"}));
  EXPECT_FALSE(launch.keychain.busy());
  test::drainEvents();
  EXPECT_TRUE(setUp.service.rest().requests().empty());
}

}  // namespace
}  // namespace tarnwick
