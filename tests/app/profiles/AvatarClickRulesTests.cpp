/*
 * Pins the rules behind a click on an avatar and the role block of the profile it opens, as plain
 * functions of a profile, a guild id and a webhook flag. A guild id comes in three kinds: a real
 * id, "@me" for direct messages, and none, and the functions do not agree on how to treat none. A
 * profile has three states as well: absent, without a member record, and with one.
 */
#include <gtest/gtest.h>

#include "app/profiles/AvatarClickRules.h"
#include "app/profiles/ProfileRoleRules.h"
#include "tests/app/profiles/ProfileRecords.h"

namespace tarnwick {
namespace {

using test::profileOf;

// Only an exact 40 is special, giving four times the side; 41 is back to 2 × 41 = 82, so this is
// no threshold.
TEST(AvatarClickRules, AsksForTwiceTheSideExceptAtForty) {
  EXPECT_EQ(avatarPixelSize(40), 160);
  EXPECT_EQ(avatarPixelSize(16), 32);
  EXPECT_EQ(avatarPixelSize(41), 82);
}

TEST(AvatarClickRules, FetchesWhatLacksGuildData) {
  const std::optional<ambrell::UserProfile> none;
  const auto noMember = profileOf(test::user("7"));
  // An empty role list still makes a member record, while leaving the argument out makes none. The
  // fetch cases depend on that difference.
  const auto member = profileOf(test::user("7"), std::vector<std::string>{});
  const std::optional<std::string> noGuild;
  const std::optional<std::string> dms = "@me";
  const std::optional<std::string> guild = "300";
  const struct {
    const char* what;
    std::optional<ambrell::UserProfile> profile;
    std::optional<std::string> guildID;
    bool webhook;
    bool fetches;
  } cases[] = {
      {"nothing yet, no guild", none, noGuild, false, true},
      {"nothing yet, direct messages", none, dms, false, true},
      {"nothing yet, a guild", none, guild, false, true},
      {"a profile without member, no guild", noMember, noGuild, false, true},
      {"a profile without member is enough in direct messages", noMember, dms, false, false},
      {"a profile without member, a guild", noMember, guild, false, true},
      {"a member record: never again", member, guild, false, false},
      {"a member record, direct messages", member, dms, false, false},
      {"a webhook, nothing yet", none, guild, true, false},
      {"a webhook in direct messages", none, dms, true, false},
      {"a webhook without guild", none, noGuild, true, false},
  };
  for (const auto& each : cases) {
    EXPECT_EQ(fetchesProfile(each.profile, each.guildID, each.webhook), each.fetches) << each.what;
  }
}

// No guild falls together with "@me" here. fetchesProfile keeps them apart: a profile without
// member is enough for "@me" but not for a missing guild.
TEST(AvatarClickRules, AsksForPresenceAndGuildDataOnlyInARealGuild) {
  EXPECT_TRUE(requestsPresence(std::string("300")));
  EXPECT_FALSE(requestsPresence(std::string("@me")));
  EXPECT_FALSE(requestsPresence(std::nullopt));
  EXPECT_EQ(requestedGuildID(std::string("300")), std::optional<std::string>("300"));
  EXPECT_EQ(requestedGuildID(std::string("@me")), std::nullopt);
  EXPECT_EQ(requestedGuildID(std::nullopt), std::nullopt);
}

TEST(ProfileRoleRules, ShowsTheMembersRolesInTheGuildsOrderUnderTheirHeading) {
  const std::vector<ambrell::Role> guildRoles = {test::role("1", "Admin", 0xe91e63), test::role("2", "Mod"),
                                                 test::role("3", "Artist", 0x1abc9c)};
  const struct {
    const char* what;
    ambrell::UserProfile profile;
    std::vector<std::string> shown;
    const char* heading;
  } cases[] = {
      {"no member record yet", profileOf(test::user("7")), {}, "user.roles.loading"},
      {"a member without roles", profileOf(test::user("7"), std::vector<std::string>{}), {}, "user.roles.none"},
      {"roles the pane does not know", profileOf(test::user("7"), std::vector<std::string>{"99"}), {}, "user.roles.none"},
      {"one", profileOf(test::user("7"), std::vector<std::string>{"2"}), {"2"}, "user.roles.one"},
      {"in the guild's order", profileOf(test::user("7"), std::vector<std::string>{"3", "99", "1"}), {"1", "3"},
       "user.roles.many"},
  };
  for (const auto& each : cases) {
    std::vector<std::string> shown;
    // The result follows guildRoles, not the member's list: 3, 99, 1 comes out as 1, 3, because 99
    // matches no role of the guild.
    for (const auto& role : memberRoles(guildRoles, each.profile)) shown.push_back(role.id);
    EXPECT_EQ(shown, each.shown) << each.what;
    // The count is of roles shown, so a member holding only 99 gets the heading for none. The
    // profile is passed too, because a missing member record also shows zero roles but must read
    // as loading.
    EXPECT_EQ(rolesHeadingKey(each.profile, shown.size()).toStdString(), each.heading) << each.what;
  }
}

// The profile here has no member record, so the block appears while the roles are still loading.
TEST(ProfileRoleRules, ShowsTheBlockWithAProfileOutsideTheDirectMessages) {
  const auto profile = profileOf(test::user("7"));
  EXPECT_TRUE(showsRoles(profile, std::string("300")));
  EXPECT_TRUE(showsRoles(profile, std::nullopt)) << "no guild counts as a guild";
  EXPECT_FALSE(showsRoles(profile, std::string("@me")));
  EXPECT_FALSE(showsRoles(std::nullopt, std::string("300")));
}

}  // namespace
}  // namespace tarnwick
