// The account store over the test keyring and real preferences, one launch after another.
#include <gtest/gtest.h>

#include <QFile>

#include "app/core/CrashReporter.h"
#include "tests/app/accounts/AccountStoreFixture.h"
#include "tests/support/CapturedLog.h"

namespace tarnwick {
namespace {

using test::AccountStoreFixture;
using test::idsOf;
using test::revealed;
using Ids = std::vector<std::string>;
using Tokens = std::map<std::string, std::string>;

// With nothing stored, the read has to end as "known and empty" rather than "unknown". launch()
// waits for that read, so the checks here see its final result.
TEST(AccountSwitcher, FirstLaunchHasNoAccountAndNoToken) {
  test::CapturedLog log;
  AccountStoreFixture fixture;
  auto& launch = fixture.launch();
  EXPECT_TRUE(launch.accounts.accounts().empty());
  EXPECT_TRUE(launch.accounts.tokens().empty());
  EXPECT_TRUE(launch.accounts.tokensKnown());
  EXPECT_EQ(revealed(launch.accounts.getActiveToken()), std::nullopt);
  // The log is read after getActiveToken(), so a lookup that repeated the message would fail the
  // test too, not just a second one from the read itself.
  const std::string text = log.text();
  const auto first = text.find("Token data doesn't exist in keychain");
  ASSERT_NE(first, std::string::npos);
  EXPECT_EQ(text.find("Token data doesn't exist in keychain", first + 1), std::string::npos) << "logged once";
}

// Nothing waits for the keychain's answer at start: a sign-in before it is kept, and the keychain
// then holds the stored tokens and the new one, with none of them lost.
TEST(AccountSwitcher, ASignInBeforeTheKeychainHasAnsweredJoinsTheStoredTokens) {
  AccountStoreFixture fixture;
  fixture.storeRecords({AccountStoreFixture::record("A")});
  fixture.storeTokens({{"A", "token-A"}});
  // Passing false skips the wait for the read. The assertion after it stops the test if the answer
  // is already in, since the sign-in would then come too late to test the merge.
  auto& launch = fixture.launch(false);
  ASSERT_FALSE(launch.accounts.tokensRead());
  EXPECT_FALSE(launch.accounts.tokensKnown());
  // The pending token is set first because onSignedIn() is the step that brings the user's id and
  // files the token under it, here "B".
  launch.accounts.setPendingToken(ambrell::Secret("token-B"));
  launch.accounts.onSignedIn(AccountStoreFixture::user("B"));
  EXPECT_EQ(idsOf(launch.accounts.accounts()), (Ids{"B", "A"})) << "no record dropped for an unknown token";

  ASSERT_TRUE(test::waitUntil([&] { return launch.accounts.tokensRead(); }));
  EXPECT_TRUE(launch.accounts.tokensKnown());
  EXPECT_EQ(revealed(launch.accounts.getActiveToken()), "token-B");
  // storedTokens() waits for the launch's writes and then reads the scope through a second
  // keychain, so this checks the merged object in storage and not the map in memory.
  EXPECT_EQ(fixture.storedTokens(), (Tokens{{"A", "token-A"}, {"B", "token-B"}}));
}

// A source that cannot be used passes the choice on to the next one. With active id "X" no record
// matches, so A, the first of A, B and C, supplies "token-A".
TEST(AccountSwitcher, ActiveTokenPrefersTheOldSingleTokenThenTheActiveAccountThenTheFirst) {
  struct Row {
    const char* name;
    std::optional<QByteArray> legacy;
    std::optional<std::string> active;
    std::optional<std::string> expected;
  };
  // The byte 0xff cannot occur in UTF-8, so the second row's old token fails to decode and the
  // choice falls to the active account B.
  const Row rows[] = {
      {"old single token wins over every account", QByteArray("legacy-token"), "B", "legacy-token"},
      {"old token that is not UTF-8 is ignored", QByteArray("\xff\xfe", 2), "B", "token-B"},
      {"active account", std::nullopt, "B", "token-B"},
      {"active id of no record: the first", std::nullopt, "X", "token-A"},
      {"no active id: the first", std::nullopt, std::nullopt, "token-A"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    AccountStoreFixture fixture;
    fixture.storeRecords({AccountStoreFixture::record("A"), AccountStoreFixture::record("B"), AccountStoreFixture::record("C")});
    fixture.storeTokens({{"A", "token-A"}, {"B", "token-B"}, {"C", "token-C"}});
    if (row.legacy) fixture.storeKeychainItem(AccountSwitcher::legacyTokenKeychainKey, *row.legacy);
    if (row.active) fixture.preferences.setValue(AccountSwitcher::ACTIVE_KEY, QString::fromStdString(*row.active));
    auto& launch = fixture.launch();
    EXPECT_EQ(revealed(launch.accounts.getActiveToken()), row.expected);
    EXPECT_EQ(idsOf(launch.accounts.accounts()), (Ids{"A", "B", "C"}));
  }
  AccountStoreFixture empty;
  EXPECT_EQ(revealed(empty.launch().accounts.getActiveToken()), std::nullopt) << "no account at all";
}

// No active id is stored, so the choice falls on the first record, A. Its token is missing, and
// the lookup answers with none instead of going on to B, while A leaves the list in memory.
TEST(AccountSwitcher, AChosenRecordWithoutTokenLeavesTheListInMemoryOnly) {
  test::CapturedLog log;
  AccountStoreFixture fixture;
  fixture.storeRecords({AccountStoreFixture::record("A"), AccountStoreFixture::record("B")});
  fixture.storeTokens({{"B", "token-B"}});
  auto& launch = fixture.launch();
  int changed = 0;
  QObject::connect(&launch.accounts, &AccountSwitcher::accountsChanged, [&] { ++changed; });
  EXPECT_EQ(revealed(launch.accounts.getActiveToken()), std::nullopt);
  EXPECT_TRUE(log.contains("Account meta exists for account ID A, but token was not found in keychain!"));
  EXPECT_EQ(idsOf(launch.accounts.accounts()), (Ids{"B"}));
  EXPECT_EQ(changed, 1);
  EXPECT_EQ(fixture.storedRecordIDs(), (Ids{"A", "B"})) << "the stored list is not rewritten";
}

// There is no record at first and no pending token, so the sign-in has just the old token to give
// to U. It goes into the token object under U's id, and its former item is removed.
TEST(AccountSwitcher, TheOldSingleTokenMovesIntoTheTokenObjectAtTheNextSignIn) {
  test::CapturedLog log;
  AccountStoreFixture fixture;
  fixture.storeKeychainItem(AccountSwitcher::legacyTokenKeychainKey, QByteArray("legacy-token"));
  {
    // This reference is confined to the block because the later launch() call destroys the launch
    // it refers to.
    auto& launch = fixture.launch();
    EXPECT_EQ(revealed(launch.accounts.getActiveToken()), "legacy-token");
    launch.accounts.onSignedIn(AccountStoreFixture::user("U"));
    EXPECT_TRUE(log.contains("Migrated old token to new storage"));
    EXPECT_TRUE(log.contains("Fixing account meta inconsistencies"));
    EXPECT_EQ(idsOf(launch.accounts.accounts()), (Ids{"U"}));
  }
  EXPECT_EQ(fixture.storedTokens(), (Tokens{{"U", "legacy-token"}}));
  EXPECT_FALSE(fixture.keychainHas(AccountSwitcher::legacyTokenKeychainKey));
  EXPECT_EQ(fixture.storedRecordIDs(), (Ids{"U"}));
  // Moving the old token stores no active id, unlike a sign-in with a pending token. The next
  // launch therefore falls back to the first record, which is U.
  EXPECT_EQ(fixture.activeAccount(), std::nullopt);
  EXPECT_EQ(revealed(fixture.launch().accounts.getActiveToken()), "legacy-token") << "the first record's token";
}

// The stored list is A, B and just B has a token. The sign-in puts U in front and drops A, which
// leaves U, B both in memory and in storage.
TEST(AccountSwitcher, SignInWithAPendingTokenStoresItRepairsTheListAndBecomesActive) {
  test::CapturedLog log;
  AccountStoreFixture fixture;
  fixture.storeRecords({AccountStoreFixture::record("A"), AccountStoreFixture::record("B")});
  fixture.storeTokens({{"B", "token-B"}});
  fixture.preferences.setValue(AccountSwitcher::ACTIVE_KEY, QStringLiteral("B"));
  fixture.preferences.setValue(QStringLiteral("lastSelectedGuild"), QStringLiteral("g1"));
  auto& launch = fixture.launch();
  launch.accounts.setPendingToken(ambrell::Secret("token-U"));
  launch.accounts.onSignedIn(AccountStoreFixture::user("U"));

  // The sign-in uses up the pending token, so a later one cannot file it under another user's id.
  EXPECT_EQ(launch.accounts.pendingToken(), std::nullopt);
  EXPECT_EQ(idsOf(launch.accounts.accounts()), (Ids{"U", "B"}));
  EXPECT_TRUE(log.contains("Found dupe, or no token found in keychain for account A"));
  EXPECT_EQ(fixture.storedRecordIDs(), (Ids{"U", "B"}));
  EXPECT_EQ(fixture.storedTokens(), (Tokens{{"B", "token-B"}, {"U", "token-U"}}));
  EXPECT_EQ(fixture.activeAccount(), "U") << "the new account is the one to start with next time";
  EXPECT_FALSE(fixture.preferences.contains(QStringLiteral("lastSelectedGuild"))) << "the previous account's view is forgotten";
  EXPECT_EQ(CrashReporter::currentUser(), "U");
  EXPECT_EQ(revealed(fixture.launch().accounts.getActiveToken()), "token-U");
}

TEST(AccountSwitcher, TheRepairPassDropsLaterDuplicatesAndRecordsWithoutToken) {
  struct Row {
    const char* name;
    // Records of U are built with userRecord() so that they match what the sign-in makes of the
    // user; one from record() could count as outdated and cause a write that has nothing to do
    // with the repair.
    std::vector<AccountMeta> stored;
    Tokens tokens;
    Ids afterSignIn;  // of user U, without a pending token
    // The list left in preferences. Its order can differ from the one in memory: in the duplicate
    // row the user is moved first in memory, giving U, A, while storage keeps A, U.
    Ids stored_;
  };
  using F = AccountStoreFixture;
  // In the first row the two records without token stand side by side, so a pass that skipped an
  // entry after removing one would leave Y behind. In the second, A, U, A loses its third entry.
  const Row rows[] = {
      {"two bad records in a row", {F::userRecord("U"), F::record("X"), F::record("Y")}, {{"U", "t"}}, {"U"}, {"U"}},
      {"a duplicate: the later one goes", {F::record("A"), F::userRecord("U"), F::record("A", "again")},
       {{"U", "t"}, {"A", "a"}}, {"U", "A"}, {"A", "U"}},
      // The user's own record has no token: the pass stops there and the records after it stay.
      {"own record without token", {F::userRecord("U"), F::record("Y")}, {{"Z", "z"}}, {"U", "Y"}, {"U", "Y"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    test::CapturedLog log;
    AccountStoreFixture fixture;
    fixture.storeRecords(row.stored);
    fixture.storeTokens(row.tokens);
    auto& launch = fixture.launch();
    launch.accounts.onSignedIn(AccountStoreFixture::user("U"));
    EXPECT_EQ(idsOf(launch.accounts.accounts()), row.afterSignIn);
    EXPECT_EQ(fixture.storedRecordIDs(), row.stored_);
    if (std::string(row.name) == "own record without token") {
      EXPECT_TRUE(log.contains("Attempting to remove the current user's meta!"));
      EXPECT_FALSE(log.contains("Fixing account meta inconsistencies"));
    }
  }
}

// U is stored last. Memory becomes U, A, B while storage keeps A, B, U, so moving the user to the
// front is not by itself a reason to write.
TEST(AccountSwitcher, AnUnchangedSignInWritesNothingAndMovesTheUserFirstInMemoryOnly) {
  AccountStoreFixture fixture;
  fixture.storeRecords({AccountStoreFixture::record("A"), AccountStoreFixture::record("B"), AccountStoreFixture::userRecord("U")});
  fixture.storeTokens({{"A", "a"}, {"B", "b"}, {"U", "u"}});
  auto& launch = fixture.launch();

  // Capturing starts after the launch and the signal is connected after the setup, so neither the
  // stored test data nor messages from the read count against the sign-in.
  test::CapturedLog log;
  int preferenceWrites = 0;
  QObject::connect(&fixture.preferences, &Preferences::valueChanged, [&] { ++preferenceWrites; });
  launch.accounts.onSignedIn(AccountStoreFixture::user("U"));
  EXPECT_EQ(idsOf(launch.accounts.accounts()), (Ids{"U", "A", "B"}));
  EXPECT_EQ(preferenceWrites, 0);
  // This has to come before any call that waits for the keychain, since a finished write would no
  // longer show as busy.
  EXPECT_FALSE(launch.keychain.busy()) << "no keychain write";
  EXPECT_EQ(log.text().find("AccountSwitcher"), std::string::npos) << log.text();
  EXPECT_EQ(fixture.storedRecordIDs(), (Ids{"A", "B", "U"}));
}

TEST(AccountSwitcher, AnOutdatedRecordOfTheUserIsRefreshed) {
  test::CapturedLog log;
  AccountStoreFixture fixture;
  fixture.storeRecords({AccountStoreFixture::record("U", "old name")});
  fixture.storeTokens({{"U", "u"}});
  auto& launch = fixture.launch();
  ambrell::CurrentUser user = AccountStoreFixture::user("U", "new name", "4242");
  user.avatar = "a1b2";
  launch.accounts.onSignedIn(user);
  EXPECT_TRUE(log.contains("User meta for current user is outdated, it will be updated"));
  ASSERT_EQ(launch.accounts.accounts().size(), 1u);
  EXPECT_TRUE(launch.accounts.accounts()[0].sameDisplay(AccountMeta::forUser(user)));
  EXPECT_TRUE(launch.accounts.accounts()[0].avatar.toString().endsWith(QStringLiteral("/avatars/U/a1b2.webp?size=80")));
  // Unlike a mere change of order, a refreshed record must reach the preferences, so the list is
  // decoded from there again.
  const auto stored = decodeAccountList(fixture.preferences.value(AccountSwitcher::META_KEY).toByteArray());
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_EQ(stored[0].name, "new name");
}

// invalidate() acts on the stored active id. It drops that account's record and token and makes
// the next account active, or clears the id when none is left. Without an active id it changes
// nothing, even though A has a token.
TEST(AccountSwitcher, InvalidateForgetsTheActiveAccountAndActivatesTheNext) {
  {
    SCOPED_TRACE("no active account: nothing happens");
    AccountStoreFixture fixture;
    fixture.storeRecords({AccountStoreFixture::record("A")});
    fixture.storeTokens({{"A", "a"}});
    auto& launch = fixture.launch();
    // The capture starts right before the call and ends with GetCapturedStdout(), because
    // GoogleTest allows one stdout capture at a time. Empty text shows that the call ended before
    // the line it prints in the other two cases.
    testing::internal::CaptureStdout();
    launch.accounts.invalidate();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(idsOf(launch.accounts.accounts()), (Ids{"A"}));
    EXPECT_FALSE(launch.keychain.busy());
  }
  {
    SCOPED_TRACE("another account remains");
    AccountStoreFixture fixture;
    fixture.storeRecords({AccountStoreFixture::record("A"), AccountStoreFixture::record("B")});
    fixture.storeTokens({{"A", "a"}, {"B", "b"}});
    fixture.preferences.setValue(AccountSwitcher::ACTIVE_KEY, QStringLiteral("A"));
    auto& launch = fixture.launch();
    testing::internal::CaptureStdout();
    launch.accounts.invalidate();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "has accounts? true\n");
    EXPECT_EQ(idsOf(launch.accounts.accounts()), (Ids{"B"}));
    EXPECT_EQ(fixture.activeAccount(), "B");
    EXPECT_EQ(revealed(launch.accounts.getActiveToken()), "b");
    EXPECT_EQ(fixture.storedTokens(), (Tokens{{"B", "b"}}));
    EXPECT_EQ(fixture.storedRecordIDs(), (Ids{"A", "B"})) << "the stored list keeps the record until the next write";
  }
  {
    SCOPED_TRACE("the last account");
    AccountStoreFixture fixture;
    fixture.storeRecords({AccountStoreFixture::record("A")});
    fixture.storeTokens({{"A", "a"}});
    fixture.preferences.setValue(AccountSwitcher::ACTIVE_KEY, QStringLiteral("A"));
    fixture.preferences.setValue(QStringLiteral("lastCh.1"), QStringLiteral("2"));
    auto& launch = fixture.launch();
    testing::internal::CaptureStdout();
    launch.accounts.invalidate();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "has accounts? false\n");
    EXPECT_TRUE(launch.accounts.accounts().empty());
    EXPECT_EQ(fixture.activeAccount(), std::nullopt);
    EXPECT_FALSE(fixture.preferences.contains(QStringLiteral("lastCh.1")));
    // Tokens{} means that an empty token object is still stored; a deleted item would give nullopt
    // and fail here.
    EXPECT_EQ(fixture.storedTokens(), Tokens{});
  }
}

TEST(AccountSwitcher, AccountSpecificPreferencesAreTheKeysOfOneAccountsView) {
  AccountStoreFixture fixture;
  auto& launch = fixture.launch();
  // The match is by prefix. "lastSelectedGuildExtra" goes because it starts with
  // "lastSelectedGuild"; "lastCh123" stays because the dot of "lastCh." is missing, and
  // "xlastCh.1" because the prefix is not at its start.
  const QStringList removed{QStringLiteral("lastSelectedGuild"), QStringLiteral("lastCh.123"),
                            QStringLiteral("lastCh.456"), QStringLiteral("lastSelectedGuildExtra")};
  const QStringList kept{QStringLiteral("theme"), QStringLiteral("activeAcct"), QStringLiteral("lastCh123"),
                         QStringLiteral("xlastCh.1")};
  for (const QString& key : removed + kept) fixture.preferences.setValue(key, QStringLiteral("v"));
  launch.accounts.clearAccountSpecificPrefKeys();
  for (const QString& key : removed) EXPECT_FALSE(fixture.preferences.contains(key)) << key.toStdString();
  for (const QString& key : kept) EXPECT_TRUE(fixture.preferences.contains(key)) << key.toStdString();
}

TEST(AccountSwitcher, ACorruptTokenObjectIsResetToEmpty) {
  test::CapturedLog log;
  AccountStoreFixture fixture;
  // This is valid JSON, but the value for "A" is a number instead of a string. The whole object is
  // then given up, so both the map in memory and the stored object end up empty.
  fixture.storeKeychainItem(AccountSwitcher::tokenKeychainKey, QByteArray("{\"A\": 12}"));
  auto& launch = fixture.launch();
  EXPECT_TRUE(log.contains("Failed to decode tokens, might be corrupted. Resetting token storage..."));
  EXPECT_TRUE(launch.accounts.tokens().empty());
  EXPECT_EQ(fixture.storedTokens(), Tokens{});
}

TEST(AccountSwitcher, NoTokenReachesTheLogOrThePreferences) {
  test::CapturedLog log(ambrell::Logger::Level::trace);
  AccountStoreFixture fixture;
  fixture.storeKeychainItem(AccountSwitcher::legacyTokenKeychainKey, QByteArray("legacy-secret-1"));
  auto& launch = fixture.launch();
  launch.accounts.getActiveToken();
  launch.accounts.setPendingToken(ambrell::Secret("pending-secret-2"));
  launch.accounts.onSignedIn(AccountStoreFixture::user("U"));
  // Changed preferences can still be waiting in memory, so they are flushed before the file is
  // read; otherwise the search could pass on an outdated file.
  fixture.preferences.sync();
  QFile settings(fixture.folder.filePath(QStringLiteral("preferences.ini")));
  ASSERT_TRUE(settings.open(QIODevice::ReadOnly));
  const QByteArray stored = settings.readAll();
  for (const char* token : {"legacy-secret-1", "pending-secret-2"}) {
    EXPECT_FALSE(log.contains(token)) << token;
    EXPECT_FALSE(stored.contains(token)) << token;
  }
  // Both tokens could go to U here and the pending one wins, with the old one kept under no id. It
  // also shows that the sign-in did handle a secret, so the searches before it had something to
  // find.
  EXPECT_EQ(fixture.storedTokens(), (Tokens{{"U", "pending-secret-2"}}));
}

}  // namespace
}  // namespace tarnwick
