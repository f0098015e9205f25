/*
 * Checks the rules that Cache keeps for its callers: equal keys share a slot, storing nullopt
 * removes the entry, reading a missing key gives nullopt, and values go in and come out as copies.
 * A compound key with its own hash shows that custom key types work, while plain string and
 * integer keys serve the remaining cases. The last case has several threads write, read and remove
 * the same few keys, then checks that the cache still answers correctly.
 */
#include <optional>
#include <thread>
#include <vector>

#include <QHash>
#include <QString>

#include <gtest/gtest.h>

#include "app/shell/Cache.h"

namespace tarnwick {
namespace {

// A key like the profile views': an optional guild and a user.
struct PersonKey {
  std::optional<QString> guild;
  QString user;
  bool operator==(const PersonKey&) const = default;
};

struct PersonKeyHash {
  // value_or gives the same empty string for no guild and for an empty guild id, so has_value is
  // mixed in to tell the two apart in the hash as they already are in operator==.
  size_t operator()(const PersonKey& key) const { return qHashMulti(0, key.guild.value_or(QString()), key.guild.has_value(), key.user); }
};

using PersonCache = Cache<PersonKey, QString, PersonKeyHash>;

TEST(Cache, EqualKeysShareOneEntryAndTheLaterStoreWins) {
  PersonCache cache;
  cache.set({std::nullopt, QStringLiteral("1")}, QStringLiteral("first"));
  cache.set({std::nullopt, QStringLiteral("1")}, QStringLiteral("second"));
  EXPECT_EQ(cache.value({std::nullopt, QStringLiteral("1")}), QStringLiteral("second"));
}

TEST(Cache, AGuildMakesADifferentKey) {
  PersonCache cache;
  cache.set({std::nullopt, QStringLiteral("1")}, QStringLiteral("everywhere"));
  cache.set({QStringLiteral("9"), QStringLiteral("1")}, QStringLiteral("in guild 9"));
  EXPECT_EQ(cache.value({std::nullopt, QStringLiteral("1")}), QStringLiteral("everywhere"));
  EXPECT_EQ(cache.value({QStringLiteral("9"), QStringLiteral("1")}), QStringLiteral("in guild 9"));
  // An empty guild id is a guild id, not the absence of one.
  EXPECT_EQ(cache.value({QString(), QStringLiteral("1")}), std::nullopt);
}

TEST(Cache, StoringNothingRemovesAndIsHarmlessForAMissingKey) {
  Cache<QString, std::vector<int>> cache;
  cache.set(QStringLiteral("cache"), std::vector<int>{1, 2});
  // Removing a key that was never stored must leave the entry beside it untouched.
  cache.set(QStringLiteral("other"), std::nullopt);
  EXPECT_EQ(cache.value(QStringLiteral("cache")), (std::vector<int>{1, 2}));
  cache.set(QStringLiteral("cache"), std::nullopt);
  EXPECT_EQ(cache.value(QStringLiteral("cache")), std::nullopt);
}

TEST(Cache, ValuesAreCopies) {
  Cache<int, std::vector<int>> cache;
  std::vector<int> stored{1};
  cache.set(1, stored);
  stored.push_back(2);
  auto read = cache.value(1);
  // Both the vector that was stored and the one that was read are changed; {1} survives only if
  // neither shares its data with the cache.
  read->push_back(3);
  EXPECT_EQ(cache.value(1), (std::vector<int>{1}));
}

TEST(Cache, ServesSeveralThreadsAtOnce) {
  Cache<int, int> cache;
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&cache, t] {
      for (int i = 0; i < 2000; ++i) {
        // Each thread runs over the same 50 keys, so they collide constantly. Values lie between 0
        // and 31999 (3 * 10000 + 1999), so a negative one would mean a torn or foreign read.
        cache.set(i % 50, t * 10000 + i);
        const auto read = cache.value((i + 7) % 50);
        // The key may be empty here, either not yet stored or just removed by another thread.
        if (read) {
          EXPECT_GE(*read, 0);
        }
        if (i % 11 == 0) cache.set(i % 50, std::nullopt);
      }
    });
  }
  for (auto& thread : threads) thread.join();
  // What key 3 holds after the join depends on the interleaving, so a fresh store gives the final
  // check a definite value.
  cache.set(3, 42);
  EXPECT_EQ(cache.value(3), 42);
}

}  // namespace
}  // namespace tarnwick
