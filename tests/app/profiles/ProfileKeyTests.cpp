#include <gtest/gtest.h>

#include <QHash>

#include "app/profiles/ProfileAddresses.h"
#include "app/profiles/ProfileKey.h"

namespace tarnwick {
namespace {

TEST(ProfileKey, TellsNoGuildFromAnyGuild) {
  const ProfileKey noGuild{std::nullopt, "7"};
  const ProfileKey emptyGuild{std::string(), "7"};
  const ProfileKey dms{std::string("@me"), "7"};
  const ProfileKey guild{std::string("300"), "7"};
  EXPECT_NE(noGuild, emptyGuild);
  EXPECT_NE(noGuild, dms);
  EXPECT_NE(dms, guild);
  EXPECT_EQ(guild, (ProfileKey{std::string("300"), "7"}));
  EXPECT_NE(guild, (ProfileKey{std::string("300"), "8"}));

  // The guild's marker keeps a guild id from running into the user id.
  EXPECT_NE(qHash(ProfileKey{std::string("1"), "23"}), qHash(ProfileKey{std::string("12"), "3"}));
  EXPECT_NE(qHash(noGuild), qHash(emptyGuild));
  EXPECT_EQ(qHash(guild, 5), qHash(ProfileKey{std::string("300"), "7"}, 5));

  QHash<ProfileKey, int> table;
  table.insert(noGuild, 1);
  table.insert(dms, 2);
  table.insert(ProfileKey{std::nullopt, "7"}, 3);
  EXPECT_EQ(table.size(), 2);
  EXPECT_EQ(table.value(noGuild), 3);
}

TEST(ProfileAddresses, ReadsServiceColoursAndAnimatedAddresses) {
  EXPECT_EQ(serviceColor(0), QColor(Qt::black));
  EXPECT_EQ(serviceColor(0xff7f00), QColor(255, 127, 0));
  EXPECT_EQ(serviceColor(0x7f000001), QColor(0, 0, 1)) << "bits above 24 are ignored";
  EXPECT_EQ(serviceColor(0x123456).alpha(), 255);

  const struct {
    const char* address;
    const char* animated;
  } cases[] = {
      {"https://cdn.test/banners/7/a_77.png?size=600", "https://cdn.test/banners/7/a_77.gif?size=600"},
      {"https://cdn.test/avatars/7/a_f.webp", "https://cdn.test/avatars/7/a_f.gif"},
      {"https://cdn.test/avatars/7/a_f", "https://cdn.test/avatars/7/a_f.gif"},
      {"https://cdn.test/avatars/7/b_a_f.png?size=1", "https://cdn.test/avatars/7/b_a_f.png?size=1"},
      {"https://cdn.test/a_dir/7/still.png", "https://cdn.test/a_dir/7/still.png"},
  };
  for (const auto& [address, animated] : cases) {
    EXPECT_EQ(animatedImageURL(QUrl(QString::fromLatin1(address))).toString().toStdString(), animated) << address;
  }
}

}  // namespace
}  // namespace tarnwick
