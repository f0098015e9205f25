// A locked keyring is not an empty one, and no keyring at all is no reason to store tokens elsewhere.
// These cases lock the keyring or run without one, so each runs as a child of this binary on a
// session of its own (PrivateSession.h), never on the one the other tests share.
#include <gtest/gtest.h>

#include "app/core/Keychain.h"
#include "tests/app/accounts/AccountStoreFixture.h"
#include "tests/app/shell/PrivateSession.h"
#include "tests/app/shell/SecretServiceControl.h"
#include "tests/support/CapturedLog.h"

namespace tarnwick {
namespace {

using test::AccountStoreFixture;
using test::idsOf;
using test::revealed;
using test::SecretServiceControl;
using Ids = std::vector<std::string>;
using Tokens = std::map<std::string, std::string>;

// The string names a test further down. Its DISABLED_ prefix makes GoogleTest pass over it in an
// ordinary run, so it runs only when asked for; renaming that test means changing this string too.
TEST(LockedKeychain, ReadsAsUnreadableAndAFailedSaveKeepsThePreviousContent) {
  EXPECT_TRUE(test::runInPrivateSession(QStringLiteral("InPrivateSession.DISABLED_LockedKeychainReadsAndSaves"), test::SecretService::keyring));
}

TEST(LockedKeychain, AnAccountAddedAfterUnlockingJoinsTheStoredOnes) {
  EXPECT_TRUE(test::runInPrivateSession(QStringLiteral("InPrivateSession.DISABLED_StartLockedUnlockThenAddAnAccount"), test::SecretService::keyring));
}

TEST(LockedKeychain, AnAccountAddedWhileLockedWorksForTheRunAndLosesNothingStored) {
  EXPECT_TRUE(test::runInPrivateSession(QStringLiteral("InPrivateSession.DISABLED_StartLockedAndAddAnAccount"), test::SecretService::keyring));
}

// The last argument repeats the token that the child case sets as pending, so the two literals
// have to stay the same.
TEST(NoSecretService, TokensStayInMemoryAndTheNextLaunchShowsTheLoginScreen) {
  EXPECT_TRUE(test::runInPrivateSession(QStringLiteral("InPrivateSession.DISABLED_NoSecretService"), test::SecretService::none,
                                        "token-without-keychain"));
}

TEST(InPrivateSession, DISABLED_NoSecretService) {
  REQUIRE_PRIVATE_SESSION();
  test::CapturedLog log;
  AccountStoreFixture fixture;
  auto& launch = fixture.launch();
  // Without a service the read reports unreadable, not a missing item, and that is what makes the
  // store keep the token in memory instead of writing it.
  EXPECT_EQ(launch.keychain.state(AccountSwitcher::tokenKeychainKey), Keychain::ReadState::unreadable);
  // The pending token comes first: onSignedIn is what ties it to the user, here making it the
  // active token of U.
  launch.accounts.setPendingToken(ambrell::Secret("token-without-keychain"));
  launch.accounts.onSignedIn(AccountStoreFixture::user("U"));
  EXPECT_EQ(revealed(launch.accounts.getActiveToken()), "token-without-keychain") << "kept for the run";
  ASSERT_TRUE(test::waitForKeychain(launch.keychain));
  EXPECT_TRUE(log.contains("Tokens cannot be stored while the keychain cannot be read; they are kept for this run"));
  fixture.preferences.sync();

  auto& next = fixture.launch();
  // Records and tokens are kept apart: the second launch still lists U, but the token existed only
  // in the first launch's memory.
  EXPECT_EQ(idsOf(next.accounts.accounts()), (Ids{"U"}));
  EXPECT_EQ(revealed(next.accounts.getActiveToken()), std::nullopt) << "so the login screen is shown";
  // The log covers both launches, so the token must not have appeared in the warning about it
  // either.
  EXPECT_FALSE(log.contains("token-without-keychain"));
}

TEST(InPrivateSession, DISABLED_LockedKeychainReadsAndSaves) {
  REQUIRE_PRIVATE_SESSION();
  const QString key = AccountSwitcher::tokenKeychainKey;
  const QString scope = test::uniqueKeychainScope();
  {
    // This instance is gone before the keyring is locked, and its save is waited for, so "before"
    // is really in the keyring and not just under way.
    Keychain keychain(scope);
    keychain.save(key, QByteArray("before"));
    ASSERT_TRUE(test::waitForKeychain(keychain));
  }
  ASSERT_TRUE(SecretServiceControl::lockDefaultCollection());

  test::CapturedLog log;
  // A new instance that does its reading while the keyring is locked; it has no earlier value in
  // memory to fall back on.
  test::PreloadedKeychain locked(scope);
  EXPECT_EQ(locked.state(key), Keychain::ReadState::unreadable) << "a locked item is not a missing one";
  EXPECT_EQ(locked.state(AccountSwitcher::legacyTokenKeychainKey), Keychain::ReadState::unreadable);
  EXPECT_EQ(locked.loadData(key), std::nullopt);
  // The save changes the value in memory at once, so loadData returns it before the write has
  // failed. The failure is logged later, which is why the log is checked only after the wait.
  locked.save(key, QByteArray("while locked"));
  EXPECT_EQ(locked.loadData(key), QByteArray("while locked")) << "kept for the run";
  ASSERT_TRUE(test::waitForKeychain(locked));
  EXPECT_TRUE(log.contains("Keychain item could not be saved; it is kept for this run only"));

  ASSERT_TRUE(SecretServiceControl::unlockDefaultCollection(QString::fromLatin1(test::kPrivateKeyringPassword)));
  // A third instance, since the second would answer from its memory with "while locked". This one
  // shows what the keyring itself holds.
  test::PreloadedKeychain unlocked(scope);
  EXPECT_EQ(unlocked.loadData(key), QByteArray("before")) << "the failed save left the stored content";
}

// Stored: account A with its token, active.
void storeAccountA(AccountStoreFixture& fixture) {
  fixture.storeRecords({AccountStoreFixture::record("A")});
  fixture.storeTokens({{"A", "token-A"}});
  fixture.preferences.setValue(AccountSwitcher::ACTIVE_KEY, QStringLiteral("A"));
}

TEST(InPrivateSession, DISABLED_StartLockedUnlockThenAddAnAccount) {
  REQUIRE_PRIVATE_SESSION();
  AccountStoreFixture fixture;
  storeAccountA(fixture);
  ASSERT_TRUE(SecretServiceControl::lockDefaultCollection());

  // The launch reads the tokens while the keyring is locked, so A has a record but no known token.
  // Treating that as signed out would delete a valid account.
  auto& launch = fixture.launch();
  EXPECT_FALSE(launch.accounts.tokensKnown());
  EXPECT_EQ(revealed(launch.accounts.getActiveToken()), std::nullopt);
  EXPECT_EQ(idsOf(launch.accounts.accounts()), (Ids{"A"})) << "no record is dropped while the tokens are unknown";

  ASSERT_TRUE(SecretServiceControl::unlockDefaultCollection(QString::fromLatin1(test::kPrivateKeyringPassword)));
  launch.accounts.setPendingToken(ambrell::Secret("token-B"));
  // Signing in also leads to the locked tokens becoming known, now that the keyring is open. B
  // goes to the front of the list at once, while A's token arrives later, hence the wait for
  // tokensKnown.
  launch.accounts.onSignedIn(AccountStoreFixture::user("B"));
  EXPECT_EQ(idsOf(launch.accounts.accounts()), (Ids{"B", "A"}));
  ASSERT_TRUE(test::waitUntil([&] { return launch.accounts.tokensKnown(); }));
  EXPECT_EQ(launch.accounts.tokens().size(), 2u);

  // The stored set is the union: writing only what the launch had in memory, B's token, would have
  // erased A's.
  EXPECT_EQ(fixture.storedTokens(), (Tokens{{"A", "token-A"}, {"B", "token-B"}}));
  EXPECT_EQ(fixture.storedRecordIDs(), (Ids{"B", "A"}));
  auto& next = fixture.launch();
  EXPECT_EQ(revealed(next.accounts.getActiveToken()), "token-B");
  EXPECT_EQ(idsOf(next.accounts.accounts()), (Ids{"B", "A"}));
}

// Unlike the case before, the keyring stays locked throughout the sign-in, so B's token can never
// be merged with the stored ones.
TEST(InPrivateSession, DISABLED_StartLockedAndAddAnAccount) {
  REQUIRE_PRIVATE_SESSION();
  AccountStoreFixture fixture;
  storeAccountA(fixture);
  ASSERT_TRUE(SecretServiceControl::lockDefaultCollection());

  test::CapturedLog log;
  auto& launch = fixture.launch();
  launch.accounts.setPendingToken(ambrell::Secret("token-B"));
  launch.accounts.onSignedIn(AccountStoreFixture::user("B"));
  EXPECT_EQ(revealed(launch.accounts.getActiveToken()), "token-B") << "the new token works for the run";
  EXPECT_EQ(idsOf(launch.accounts.accounts()), (Ids{"B", "A"}));
  // The warning and the final state are checked only once the keychain's work is finished; a late
  // result must not replace token-B or mark the tokens as known.
  ASSERT_TRUE(test::waitForKeychain(launch.keychain));
  EXPECT_TRUE(log.contains("Tokens cannot be stored while the keychain cannot be read; they are kept for this run"));
  EXPECT_FALSE(launch.accounts.tokensKnown());
  EXPECT_EQ(revealed(launch.accounts.getActiveToken()), "token-B");

  // Unlocked only so that the test can read the keyring back; the launch makes no further sign-in.
  ASSERT_TRUE(SecretServiceControl::unlockDefaultCollection(QString::fromLatin1(test::kPrivateKeyringPassword)));
  EXPECT_EQ(fixture.storedTokens(), (Tokens{{"A", "token-A"}})) << "nothing stored before is lost";
  // The records do include B, although its token was not stored: the lists {B, A} and {A} differ
  // on purpose.
  EXPECT_EQ(fixture.storedRecordIDs(), (Ids{"B", "A"}));
}

}  // namespace
}  // namespace tarnwick
