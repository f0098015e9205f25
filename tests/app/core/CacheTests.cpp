/*
 * Checks the Cache template: storing, replacing and removing entries, the order in which they are
 * evicted, and use from several threads. A cache is built with a limit and optionally a function
 * that prices a value; without one each entry costs 1, so the limit is a count. set() takes an
 * optional, where nothing means remove, and value() answers with an optional copy.
 */
#include <optional>
#include <thread>
#include <vector>

#include <QByteArray>
#include <QHash>
#include <QString>

#include <gtest/gtest.h>

#include "app/core/Cache.h"

namespace tarnwick {
namespace {

// A key like the profile views': an optional guild and a user.
struct PersonKey {
  // Absent and empty are different keys: nullopt means no guild, while an empty string is still a
  // guild id.
  std::optional<QString> guild;
  QString user;
  bool operator==(const PersonKey&) const = default;
};

struct PersonKeyHash {
  // Equal keys must hash alike, so the hash uses just what operator== compares. value_or() turns
  // an absent guild into the same string as an empty one, so has_value() is mixed in to tell them
  // apart.
  size_t operator()(const PersonKey& key) const { return qHashMulti(0, key.guild.value_or(QString()), key.guild.has_value(), key.user); }
};

using PersonCache = Cache<PersonKey, QString, PersonKeyHash>;
using Documents = Cache<QString, QByteArray>;

// Prices a document by its size, so `bytes` bounds the sum of the sizes and not the number of
// documents.
Documents documentsUpTo(std::size_t bytes) {
  return Documents(bytes, [](const QByteArray& document) { return std::size_t(document.size()); });
}

TEST(Cache, EqualKeysShareOneEntryAndTheLaterStoreWins) {
  PersonCache cache(10);
  cache.set({std::nullopt, QStringLiteral("1")}, QStringLiteral("first"));
  cache.set({std::nullopt, QStringLiteral("1")}, QStringLiteral("second"));
  EXPECT_EQ(cache.value({std::nullopt, QStringLiteral("1")}), QStringLiteral("second"));
}

TEST(Cache, AGuildMakesADifferentKey) {
  PersonCache cache(10);
  cache.set({std::nullopt, QStringLiteral("1")}, QStringLiteral("everywhere"));
  cache.set({QStringLiteral("9"), QStringLiteral("1")}, QStringLiteral("in guild 9"));
  EXPECT_EQ(cache.value({std::nullopt, QStringLiteral("1")}), QStringLiteral("everywhere"));
  EXPECT_EQ(cache.value({QStringLiteral("9"), QStringLiteral("1")}), QStringLiteral("in guild 9"));
  // An empty guild id is a guild id, not the absence of one.
  EXPECT_EQ(cache.value({QString(), QStringLiteral("1")}), std::nullopt);
}

TEST(Cache, StoringNothingRemovesAndIsHarmlessForAMissingKey) {
  Cache<QString, std::vector<int>> cache(10);
  cache.set(QStringLiteral("cache"), std::vector<int>{1, 2});
  cache.set(QStringLiteral("other"), std::nullopt);
  EXPECT_EQ(cache.value(QStringLiteral("cache")), (std::vector<int>{1, 2}));
  cache.set(QStringLiteral("cache"), std::nullopt);
  EXPECT_EQ(cache.value(QStringLiteral("cache")), std::nullopt);
}

TEST(Cache, ValuesAreCopies) {
  Cache<int, std::vector<int>> cache(10);
  std::vector<int> stored{1};
  cache.set(1, stored);
  // Neither changing the original after storing it nor changing what was read may reach the cached
  // value.
  stored.push_back(2);
  auto read = cache.value(1);
  read->push_back(3);
  EXPECT_EQ(cache.value(1), (std::vector<int>{1}));
}

TEST(Cache, ServesSeveralThreadsAtOnce) {
  // Fewer places than keys, so that entries are evicted while other threads read and store.
  Cache<int, int> cache(20);
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    // The thread number is captured by value because the loop goes on changing it; the cache is
    // shared by reference.
    threads.emplace_back([&cache, t] {
      for (int i = 0; i < 2000; ++i) {
        cache.set(i % 50, t * 10000 + i);
        const auto read = cache.value((i + 7) % 50);
        // A miss is normal here: the key may not be stored yet, or may have been evicted or
        // removed by another thread. Stored values run from 0 to 31999, so a negative one would be
        // corrupt.
        if (read) {
          EXPECT_GE(*read, 0);
        }
        if (i % 11 == 0) cache.set(i % 50, std::nullopt);
      }
    });
  }
  // Joining first means the total is read when no thread is still storing.
  for (auto& thread : threads) thread.join();
  EXPECT_LE(cache.totalCost(), 20u);
  cache.set(3, 42);
  EXPECT_EQ(cache.value(3), 42);
}

TEST(Cache, BeyondItsCountTheLeastRecentlyUsedEntryGoesFirst) {
  Cache<int, int> cache(3);
  for (int key = 1; key <= 3; ++key) cache.set(key, key * 10);
  EXPECT_EQ(cache.value(1), 10) << "a read makes the entry recent";
  cache.set(2, 21);  // so does a store
  // From oldest to newest the order is now 3, 1, 2, so a fourth entry pushes out 3.
  cache.set(4, 40);
  EXPECT_EQ(cache.value(3), std::nullopt) << "the entry neither read nor stored since goes";
  EXPECT_EQ(cache.value(1), 10);
  EXPECT_EQ(cache.value(2), 21);
  EXPECT_EQ(cache.value(4), 40);
  EXPECT_EQ(cache.totalCost(), 3u);
}

TEST(Cache, ACostInBytesBoundsWhatIsKept) {
  Documents cache = documentsUpTo(100);
  cache.set(QStringLiteral("a"), QByteArray(40, 'a'));
  cache.set(QStringLiteral("b"), QByteArray(40, 'b'));
  cache.set(QStringLiteral("a"), QByteArray(10, 'a'));
  EXPECT_EQ(cache.totalCost(), 50u) << "a replaced entry no longer counts";
  // The sum would be 10 + 40 + 60 = 110. "a" was stored again after "b", so "b" is the oldest, and
  // dropping its 40 leaves 70.
  cache.set(QStringLiteral("c"), QByteArray(60, 'c'));
  EXPECT_EQ(cache.totalCost(), 70u);
  EXPECT_FALSE(cache.value(QStringLiteral("b"))) << "the oldest goes until the rest fits";
  EXPECT_TRUE(cache.value(QStringLiteral("a")));

  // One that alone costs more than the limit is not kept, and takes its key's earlier entry along
  // (a reader would otherwise be given what was replaced); the others stay.
  cache.set(QStringLiteral("a"), QByteArray(101, 'a'));
  // Losing the earlier 10 bytes of "a" takes the total from 70 to 60, all of it "c".
  EXPECT_FALSE(cache.value(QStringLiteral("a")));
  EXPECT_EQ(cache.value(QStringLiteral("c")), QByteArray(60, 'c'));
  EXPECT_EQ(cache.totalCost(), 60u);
  // 60 + 100 exceeds the limit, so "c" has to go before "d" fits.
  cache.set(QStringLiteral("d"), QByteArray(100, 'd'));
  EXPECT_EQ(cache.totalCost(), 100u) << "exactly the limit fits";
  EXPECT_FALSE(cache.value(QStringLiteral("c")));
}

}  // namespace
}  // namespace tarnwick
