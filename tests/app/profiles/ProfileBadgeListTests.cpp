/*
 * Checks how a user's flags and premium type turn into an ordered list of badges, and that each
 * badge has an image to draw. The list is built from a mapping of flag bits to image names,
 * followed by the subscription, which comes from the premium type instead. The first test compares
 * whole lists, the second looks at the mapping itself and loads its images from the Qt resources.
 */
#include <gtest/gtest.h>

#include <QStringList>
#include <QSvgRenderer>

#include "app/profiles/ProfileBadgeList.h"

namespace tarnwick {
namespace {

using ambrell::UserFlags;
using ambrell::UserPremiumType;

// Reduces badges to plain pairs of image name and tooltip, so that one comparison covers content,
// order and length and a failure prints readable text.
std::vector<std::pair<std::string, std::string>> shown(const std::vector<ProfileBadge>& badges) {
  std::vector<std::pair<std::string, std::string>> pairs;
  for (const auto& badge : badges) pairs.emplace_back(badge.asset.toStdString(), badge.tooltip.toStdString());
  return pairs;
}

TEST(ProfileBadges, FollowFlagsInBitOrderWithTheSubscriptionLast) {
  using Shown = std::vector<std::pair<std::string, std::string>>;
  // Holds the eleven flags that have a badge. With the subscription, the last case therefore
  // expects twelve entries.
  const UserFlags everyMapped = UserFlags::staff | UserFlags::hypesquad | UserFlags::bugHunterLevel1 |
                                UserFlags::hypesquadOnlineHouse1 | UserFlags::hypesquadOnlineHouse2 |
                                UserFlags::hypesquadOnlineHouse3 | UserFlags::premiumEarlySupporter |
                                UserFlags::bugHunterLevel2 | UserFlags::verifiedDeveloper |
                                UserFlags::certifiedModerator | UserFlags::activeDeveloper;
  const struct {
    const char* what;
    // Absent and 0 are different inputs: without flags the list stays empty even with Nitro, while
    // flags of 0 still let the subscription through.
    std::optional<UserFlags> flags;
    std::optional<UserPremiumType> premium;
    Shown badges;
  } cases[] = {
      {"flags absent: nothing, not even the subscription", std::nullopt, UserPremiumType::nitro, {}},
      {"flags 0 with Nitro: the subscription alone", UserFlags(0), UserPremiumType::nitro, {{"NitroSubscriber", "Nitro"}}},
      {"Nitro Classic", UserFlags(0), UserPremiumType::nitroClassic, {{"NitroSubscriber", "Nitro Classic"}}},
      {"premium none shows no subscription", UserFlags(0), UserPremiumType::none, {}},
      {"no premium type", UserFlags::staff, std::nullopt, {{"DiscordStaff", "Discord Employee"}}},
      {"two bug hunters: level 1 before the houses, level 2 after the early supporter",
       UserFlags::bugHunterLevel1 | UserFlags::bugHunterLevel2 | UserFlags::hypesquadOnlineHouse2 |
           UserFlags::premiumEarlySupporter,
       std::nullopt,
       {{"BugHunter", "Bug Hunter Level 1"},
        {"HypesquadBrilliance", "House Brilliance Member"},
        {"EarlySupporter", "Early Nitro Supporter"},
        {"BugHunter", "Bug Hunter Level 2"}}},
      {"early supporter with a subscription", UserFlags::premiumEarlySupporter, UserPremiumType::nitro,
       {{"EarlySupporter", "Early Nitro Supporter"}, {"NitroSubscriber", "Nitro"}}},
      {"unmapped flags leave no gap",
       UserFlags::partner | UserFlags::teamPseudoUser | UserFlags::verifiedBot | UserFlags::botHTTPInteractions |
           UserFlags::certifiedModerator,
       std::nullopt,
       {{"CertifiedModerator", "Discord Certified Moderator"}}},
      {"bits outside the known flags are never drawn", UserFlags((int64_t{1} << 4) | (int64_t{1} << 40)), std::nullopt, {}},
      {"the active developer badge has no tooltip", UserFlags::activeDeveloper, std::nullopt, {{"ActiveDeveloper", ""}}},
      {"every badge in order",
       everyMapped,
       UserPremiumType::nitroClassic,
       {{"DiscordStaff", "Discord Employee"},
        {"HypesquadEvents", "HypeSquad Events Member"},
        {"BugHunter", "Bug Hunter Level 1"},
        {"HypesquadBravery", "House Bravery Member"},
        {"HypesquadBrilliance", "House Brilliance Member"},
        {"HypesquadBalance", "House Balance Member"},
        {"EarlySupporter", "Early Nitro Supporter"},
        {"BugHunter", "Bug Hunter Level 2"},
        {"EarlyVerifiedBotDev", "Early Verified Bot Developer"},
        {"CertifiedModerator", "Discord Certified Moderator"},
        {"ActiveDeveloper", ""},
        {"NitroSubscriber", "Nitro Classic"}}},
  };
  // Comparing the full list also catches a surplus badge, which matters for the unmapped and
  // unknown bits.
  for (const auto& each : cases) {
    EXPECT_EQ(shown(profileBadges(each.flags, each.premium)), each.badges) << each.what;
  }
}

// Eleven flags need only ten images because both bug hunter levels share one; only their tooltips
// tell them apart.
TEST(ProfileBadges, MapElevenFlagsToTenImagesThatWeShip) {
  EXPECT_EQ(badgeMapping().size(), 11u);
  // Added by hand, since the subscription has no flag and so no entry in the mapping.
  QStringList assets{QStringLiteral("NitroSubscriber")};
  for (const auto& [flag, asset] : badgeMapping()) assets.append(asset);
  for (const QString& asset : assets) {
    const QString path = QStringLiteral(":/images/") + asset + QStringLiteral(".svg");
    // The renderer is invalid both when the resource is missing and when it cannot be parsed as
    // SVG, so a misspelt image name fails here.
    EXPECT_TRUE(QSvgRenderer(path).isValid()) << path.toStdString();
  }
  for (const UserFlags unmapped : {UserFlags::partner, UserFlags::teamPseudoUser, UserFlags::verifiedBot,
                                   UserFlags::botHTTPInteractions}) {
    // The mapping is keyed by the raw bit value, not by the flag type. A flag added to it has to
    // leave this list, and the size above changes too.
    EXPECT_FALSE(badgeMapping().contains(unmapped.rawValue)) << unmapped.rawValue;
  }
}

}  // namespace
}  // namespace tarnwick
