// The keychain store on the test keyring (a real Secret Service, as on a desktop).
#include <gtest/gtest.h>

#include <QByteArray>

#include "app/core/Keychain.h"
#include "tests/app/shell/SecretServiceControl.h"
#include "tests/support/EventLoop.h"
#include "tests/support/TestKeychain.h"

namespace tarnwick {
namespace {

using test::SecretServiceControl;
using ReadState = Keychain::ReadState;

const QString kKey = QStringLiteral("authTokens");

// A store made afresh over the same scope, as at the next launch.
struct Reopened {
  explicit Reopened(const QString& scope) : keychain(scope) {
    keychain.preload({kKey}, [this] { loaded = true; });
    test::waitUntil([this] { return loaded; });
  }
  Keychain keychain;
  bool loaded = false;
};

TEST(Keychain, AKeyNeverSavedIsAbsentAndRemovingItIsHarmless) {
  Reopened first(test::uniqueKeychainScope());
  ASSERT_TRUE(first.loaded);
  EXPECT_EQ(first.keychain.state(kKey), ReadState::absent);
  EXPECT_EQ(first.keychain.loadData(kKey), std::nullopt);

  first.keychain.remove(kKey);
  ASSERT_TRUE(test::waitForKeychain(first.keychain));
  Reopened again(first.keychain.scope());
  EXPECT_EQ(again.keychain.state(kKey), ReadState::absent);
}

TEST(Keychain, WritesTakeEffectInTheOrderRequestedAndReadsSeeThemAtOnce) {
  // Each row: the writes requested back to back, and what the keychain holds once they ran.
  struct Row {
    const char* name;
    std::vector<std::optional<QByteArray>> writes;  // none: a removal
    std::optional<QByteArray> stored;
  };
  const Row rows[] = {
      {"two saves", {QByteArray("{\"1\":\"first\"}"), QByteArray("{\"1\":\"second\"}")}, QByteArray("{\"1\":\"second\"}")},
      {"save then remove", {QByteArray("gone"), std::nullopt}, std::nullopt},
      {"remove then save", {std::nullopt, QByteArray("back")}, QByteArray("back")},
      {"save, remove, save", {QByteArray("a"), std::nullopt, QByteArray("c")}, QByteArray("c")},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Reopened store(test::uniqueKeychainScope());
    for (const auto& write : row.writes) {
      if (write) store.keychain.save(kKey, *write);
      else store.keychain.remove(kKey);
      // Read-your-writes: the mirror answers with the latest request while the work is still queued.
      EXPECT_EQ(store.keychain.loadData(kKey), write);
    }
    EXPECT_TRUE(store.keychain.busy());
    ASSERT_TRUE(test::waitForKeychain(store.keychain));
    Reopened next(store.keychain.scope());
    EXPECT_EQ(next.keychain.loadData(kKey), row.stored);
    EXPECT_EQ(next.keychain.state(kKey), row.stored ? ReadState::found : ReadState::absent);
  }
}

TEST(Keychain, ASaveReplacesTheItemInPlaceUnderTheScopedKey) {
  Reopened store(test::uniqueKeychainScope());
  const QString scope = store.keychain.scope();
  store.keychain.save(kKey, QByteArray("{\"1\":\"old\"}"));
  ASSERT_TRUE(test::waitForKeychain(store.keychain));

  // The item as other programs see it: its key attribute is the scope, a dot and the key; its service
  // attribute is the scope.
  const SecretServiceControl::Attributes lookup{{QStringLiteral("user"), scope + QStringLiteral(".authTokens")},
                                                 {QStringLiteral("server"), scope}};
  const auto before = SecretServiceControl::findItems(lookup);
  ASSERT_EQ(before.size(), 1u);
  const auto attributes = SecretServiceControl::itemAttributes(before.front());
  EXPECT_EQ(attributes.value(QStringLiteral("user")), scope + QStringLiteral(".authTokens"));
  EXPECT_EQ(attributes.value(QStringLiteral("server")), scope);

  // Replaced in one step: the same item takes the new content; it is never deleted and added again.
  store.keychain.save(kKey, QByteArray("{\"1\":\"new\"}"));
  ASSERT_TRUE(test::waitForKeychain(store.keychain));
  EXPECT_EQ(SecretServiceControl::findItems(lookup), before);
  Reopened next(scope);
  EXPECT_EQ(next.keychain.loadData(kKey), QByteArray("{\"1\":\"new\"}"));
}

TEST(Keychain, BytesThatAreNotUtf8AreDataButNoText) {
  Reopened store(test::uniqueKeychainScope());
  const QByteArray invalid("\xff\xfe token \xc3", 10);
  store.keychain.save(kKey, invalid);
  store.keychain.save(QStringLiteral("authToken"), QStringLiteral("plain-tökén"));
  ASSERT_TRUE(test::waitForKeychain(store.keychain));

  Keychain next(store.keychain.scope());
  bool loaded = false;
  next.preload({kKey, QStringLiteral("authToken")}, [&] { loaded = true; });
  ASSERT_TRUE(test::waitUntil([&] { return loaded; }));
  EXPECT_EQ(next.loadData(kKey), invalid);
  EXPECT_EQ(next.load(kKey), std::nullopt);
  EXPECT_EQ(next.load(QStringLiteral("authToken")), QStringLiteral("plain-tökén"));
}

TEST(Keychain, ReloadReadsAfterTheWritesBeforeIt) {
  Reopened store(test::uniqueKeychainScope());
  Keychain other(store.keychain.scope());
  // Another store of the same scope changes the item behind this one's mirror.
  other.save(kKey, QByteArray("from elsewhere"));
  ASSERT_TRUE(test::waitForKeychain(other));
  EXPECT_EQ(store.keychain.state(kKey), ReadState::absent);

  store.keychain.save(QStringLiteral("other"), QByteArray("queued first"));
  std::optional<ReadState> read;
  store.keychain.reload(kKey, &store.keychain, [&](ReadState state) { read = state; });
  ASSERT_TRUE(test::waitUntil([&] { return read.has_value(); }));
  EXPECT_EQ(*read, ReadState::found);
  EXPECT_EQ(store.keychain.loadData(kKey), QByteArray("from elsewhere"));
}

}  // namespace
}  // namespace tarnwick
