/*
 * Tests how a member's permissions are worked out in two stages. computeBasePermissions combines
 * the @everyone role with the member's own roles, and computeOverwrites then applies a channel's
 * allow and deny masks to such a base. Both tests are tables that compare raw bit masks, filled by
 * small helpers whose defaults describe an ordinary member who does not own the guild.
 */
#include <gtest/gtest.h>

#include "app/navigation/AllPermissions.h"
#include "app/navigation/ChannelListModel.h"
#include "app/navigation/ServerViewModel.h"
#include "tests/app/navigation/ChannelBuilders.h"

namespace tarnwick {
namespace {

using ambrell::Permissions;
using ambrell::PermOverwrite;

// Two separate bits, so a mask shows which one was won or lost: both together are 0xC00.
constexpr uint64_t kView = 0x400;
constexpr uint64_t kSend = 0x800;
// The @everyone role and its overwrite carry the guild's own id, so this value serves as guild id,
// role id and overwrite id in the tables.
const std::string kGuild = "100";
const std::string kUser = "7";

ambrell::Role role(std::string id, uint64_t permissions) {
  ambrell::Role role;
  role.id = std::move(id);
  role.permissions = Permissions(permissions);
  return role;
}

// Passing nullopt as the user id makes a record that matches neither an owner nor a member
// overwrite.
ambrell::Member member(std::vector<std::string> roles, std::optional<std::string> userID = kUser) {
  ambrell::Member member;
  member.roles = std::move(roles);
  member.user_id = std::move(userID);
  return member;
}

// The default owner differs from kUser, so a case has to pass the user's id to test ownership.
ambrell::PreloadedGuild guild(std::string ownerID = "1") {
  ambrell::PreloadedGuild guild;
  guild.id = kGuild;
  guild.properties.id = kGuild;
  guild.properties.owner_id = std::move(ownerID);
  return guild;
}

// Type 0 marks a role overwrite and 1 a member overwrite. The cases below show that the id decides
// how it applies, not the type.
PermOverwrite overwrite(std::string id, uint64_t allow, uint64_t deny, int64_t type = 0) {
  return PermOverwrite{std::move(id), type, Permissions(allow), Permissions(deny)};
}

// The owner gets the full mask without any role. For others the @everyone role is required:
// without it the result is 0 even if r1 grants something. The member's roles are then added, 0x400
// | 0x800 = 0xC00, while r2, which the member does not hold, adds nothing. An empty owner id and a
// missing user id must not count as equal.
TEST(BasePermissions, OwnerEveryoneRoleAndMemberRoles) {
  const struct {
    const char* name;
    ambrell::Member member;
    ambrell::PreloadedGuild guild;
    std::vector<ambrell::Role> roles;
    uint64_t expected;
  } cases[] = {
      {"the owner holds everything without roles", member({}), guild(kUser), {}, allPermissions.rawValue},
      {"an owner record without user id is not recognised", member({}, std::nullopt), guild(""), {}, 0},
      {"no roles at all", member({"r1"}), guild(), {}, 0},
      {"no @everyone role", member({"r1"}), guild(), {role("r1", kSend)}, 0},
      {"@everyone alone", member({}), guild(), {role(kGuild, kView)}, kView},
      {"member roles are added; unknown ids skipped", member({"r1", "missing"}), guild(),
       {role(kGuild, kView), role("r1", kSend), role("r2", 0x1)}, kView | kSend},
      {"the first role with an id counts", member({"r1"}), guild(), {role(kGuild, 0), role("r1", kSend), role("r1", 0x1)},
       kSend},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ServerViewModel::computeBasePermissions(c.member, c.guild, c.roles).rawValue, c.expected) << c.name;
  }
}

// A base with bit 0x8 gives the full mask at once. Otherwise @everyone, the roles and the member
// apply in that order, wherever they stand in the list. Role overwrites act together, with allow
// winning over deny: from 0x800, r1 allowing 0x400 and r2 denying it give 0xC00, whichever comes
// first.
TEST(ChannelPermissions, OverwritesApplyEveryoneThenRolesTogetherThenTheMember) {
  // Many cases start with both bits so that a denial shows as a lost bit; those where a bit should
  // be won start from kSend alone.
  const uint64_t base = kView | kSend;
  const struct {
    const char* name;
    std::optional<std::vector<PermOverwrite>> overwrites;
    ambrell::Member member;
    uint64_t base;
    uint64_t expected;
  } cases[] = {
      {"no overwrites keep the base", std::nullopt, member({"r1"}), base, base},
      {"an empty list keeps the base", std::vector<PermOverwrite>{}, member({"r1"}), base, base},
      {"an administrator holds everything whatever is denied",
       std::vector{overwrite(kGuild, 0, ~uint64_t{0}), overwrite(kUser, 0, ~uint64_t{0})}, member({}), 0x8, allPermissions.rawValue},
      {"@everyone denies", std::vector{overwrite(kGuild, 0, kView)}, member({}), base, kSend},
      {"only the first @everyone overwrite", std::vector{overwrite(kGuild, 0, kView), overwrite(kGuild, kView, kSend)},
       member({}), base, kSend},
      {"a role allows what @everyone denies", std::vector{overwrite("r1", kView, 0), overwrite(kGuild, 0, kView)},
       member({"r1"}), base, base},
      {"role overwrites of other roles do nothing", std::vector{overwrite("r2", 0, kView)}, member({"r1"}), base, base},
      {"one role allows, a later one denies: allowed", std::vector{overwrite("r1", kView, 0), overwrite("r2", 0, kView)},
       member({"r1", "r2"}), kSend, base},
      {"one role denies, a later one allows: allowed", std::vector{overwrite("r1", 0, kView), overwrite("r2", kView, 0)},
       member({"r1", "r2"}), kSend, base},
      {"the member's own overwrite wins over its roles", std::vector{overwrite("r1", 0, kView), overwrite(kUser, kView, 0, 1)},
       member({"r1"}), base, base},
      {"a member overwrite denies what a role allows", std::vector{overwrite(kUser, 0, kView, 1), overwrite("r1", kView, 0)},
       member({"r1"}), kSend, kSend},
      {"a member-type overwrite with a role's id applies as the role's",
       std::vector{overwrite("r1", 0, kView, 1)}, member({"r1"}), base, kSend},
      {"a role-type overwrite with the user's id applies as the member's",
       std::vector{overwrite("r1", 0, kView), overwrite(kUser, kView, 0, 0)}, member({"r1"}), base, base},
      {"no user id: no member overwrite", std::vector{overwrite(kUser, 0, kView)}, member({}, std::nullopt), base, base},
      {"the @everyone overwrite is not a role overwrite again",
       std::vector{overwrite(kGuild, kView, 0), overwrite("r1", 0, kView)}, member({kGuild, "r1"}), kSend, kSend},
  };
  // In the last case the member also lists the guild's id as a role. From 0x800, @everyone allows
  // view, giving 0xC00, and r1 denies it, giving 0x800. Were the @everyone overwrite counted among
  // the roles too, its allow would win over r1 and the result would be 0xC00.
  for (const auto& c : cases) {
    ambrell::Channel channel;
    channel.id = "c";
    channel.permission_overwrites = c.overwrites;
    EXPECT_EQ(ChannelListModel::computeOverwrites(channel, kGuild, c.member, Permissions(c.base)).rawValue, c.expected) << c.name;
  }
}

}  // namespace
}  // namespace tarnwick
