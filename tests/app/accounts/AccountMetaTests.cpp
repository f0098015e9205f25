/*
 * Checks the stored form of the account list and the identity rules of its records. A list is
 * encoded to compact JSON and decoded again, damaged input is decoded row by row, and a record is
 * built from a signed-in user with the avatar address taken from the configured CDN.
 */
#include <gtest/gtest.h>

#include "app/accounts/AccountMeta.h"
#include "tests/support/CapturedLog.h"
#include "tests/support/ConfigOverride.h"

namespace tarnwick {
namespace {

TEST(AccountMeta, IsWrittenWithOneLetterKeysInItsOrderAndReadBack) {
  const AccountMeta meta{"1077", "0420", "tester", QUrl(QStringLiteral("https://cdn.example/avatars/1077/ab.webp?size=80"))};
  const QByteArray json = encodeAccountList({meta});
  // Compared byte for byte, so both the key order d, n, a, i and the short names are part of the
  // stored format.
  EXPECT_EQ(json, QByteArray(R"([{"d":"0420","n":"tester","a":"https://cdn.example/avatars/1077/ab.webp?size=80","i":"1077"}])"));
  const auto read = decodeAccountList(json);
  ASSERT_EQ(read.size(), 1u);
  // sameDisplay is used because == looks at the id alone and would miss a changed name or avatar.
  EXPECT_TRUE(read[0].sameDisplay(meta));
}

TEST(AccountMeta, OneUnreadableRecordIsDroppedAloneAndTheOthersStay) {
  test::CapturedLog log;
  const struct {
    const char* name;
    const char* json;
    std::vector<std::string> ids;
  } rows[] = {
      {"keys in any order", R"([{"i":"1","a":"https://a/1","n":"one","d":"1"}])", {"1"}},
      {"a missing key", R"([{"i":"1","a":"https://a/1","n":"one"},{"i":"2","a":"https://a/2","n":"two","d":"2"}])", {"2"}},
      {"long key names", R"([{"id":"1","avatar":"https://a/1","name":"one","discrim":"1"}])", {}},
      {"an avatar that is no address", R"([{"i":"1","a":"","n":"one","d":"1"},{"i":"2","a":"https://a/ 2","n":"two","d":"2"},{"i":"3","a":"https://a/3","n":"three","d":"3"}])", {"3"}},
      {"not a record", R"([7,{"i":"2","a":"https://a/2","n":"two","d":"2"}])", {"2"}},
      {"not an array", R"({"i":"1"})", {}},
      {"no data", "", {}},
  };
  // Decoding never fails as a whole: input that is empty or no array gives an empty list, and a
  // bad element is skipped. In the avatar row the empty address and the one with a space are
  // dropped, leaving id 3.
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    std::vector<std::string> ids;
    for (const auto& meta : decodeAccountList(QByteArray(row.json))) ids.push_back(meta.id);
    EXPECT_EQ(ids, row.ids);
  }
  // One log spans all rows, so this shows that a drop was reported, not which row caused it.
  EXPECT_TRUE(log.contains("Dropping an unreadable account record"));
}

TEST(AccountMeta, TheSameAccountIsTheSameIdAndItsAvatarFollowsTheUser) {
  const AccountMeta a{"1", "0001", "old", QUrl(QStringLiteral("https://a/1"))};
  const AccountMeta renamed{"1", "0002", "new", QUrl(QStringLiteral("https://a/2"))};
  EXPECT_TRUE(a == renamed);
  EXPECT_FALSE(a.sameDisplay(renamed));
  const AccountMeta other{"2", "0001", "old", a.avatar};
  EXPECT_FALSE(a == other);

  test::ConfigOverride config([](ambrell::AmbrellConfig& c) { c.cdnURL = "https://cdn.example/"; });
  ambrell::CurrentUser user;
  user.id = "1077";
  user.username = "tester";
  user.discriminator = "0007";
  // Without an avatar hash the picture is a numbered default: discriminator 0007 gives 2, which is
  // 7 modulo 5.
  EXPECT_EQ(AccountMeta::forUser(user).avatar, QUrl(QStringLiteral("https://cdn.example/embed/avatars/2.png")));
  user.avatar = "a_b1";
  const AccountMeta meta = AccountMeta::forUser(user);
  EXPECT_EQ(meta.avatar, QUrl(QStringLiteral("https://cdn.example/avatars/1077/a_b1.webp?size=80")));
  EXPECT_EQ(meta.name, "tester");
  EXPECT_EQ(meta.discrim, "0007");
}

}  // namespace
}  // namespace tarnwick
