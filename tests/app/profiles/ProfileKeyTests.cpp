/*
 * Checks that profile keys tell a missing guild from an empty id, from @me and from a real guild,
 * that equal keys hash alike and so share one hash map entry, and that service colour numbers
 * become opaque QColor values.
 */
#include <gtest/gtest.h>

#include <unordered_map>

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
  const std::hash<ProfileKey> hash;
  // Simply joined, both pairs would read 123 and collide.
  EXPECT_NE(hash(ProfileKey{std::string("1"), "23"}), hash(ProfileKey{std::string("12"), "3"}));
  EXPECT_NE(hash(noGuild), hash(emptyGuild));
  EXPECT_EQ(hash(guild), hash(ProfileKey{std::string("300"), "7"}));

  std::unordered_map<ProfileKey, int> table;
  table[noGuild] = 1;
  table[dms] = 2;
  // An equal key built anew overwrites the 1 stored for noGuild, which leaves two entries in the
  // table.
  table[ProfileKey{std::nullopt, "7"}] = 3;
  EXPECT_EQ(table.size(), 2u);
  EXPECT_EQ(table.at(noGuild), 3);
}

TEST(ProfileAddresses, ReadsServiceColours) {
  EXPECT_EQ(serviceColor(0), QColor(Qt::black));
  EXPECT_EQ(serviceColor(0xff7f00), QColor(255, 127, 0));
  // Of 0x7f000001 only 0x000001 counts, so blue is 1 and the top byte does not turn into the
  // alpha.
  EXPECT_EQ(serviceColor(0x7f000001), QColor(0, 0, 1)) << "bits above 24 are ignored";
  EXPECT_EQ(serviceColor(0x123456).alpha(), 255);
}

}  // namespace
}  // namespace tarnwick
