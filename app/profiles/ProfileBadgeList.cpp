/*
 * Turns a user's account flags and subscription type into the badges of a profile. The flags are
 * walked in the order UserFlags::allCases() gives and each is looked up in badgeMapping(), so the
 * table decides which flags have a badge and the walk decides their order.
 */
#include "app/profiles/ProfileBadgeList.h"

namespace tarnwick {

using ambrell::UserFlags;
using ambrell::UserPremiumType;

const std::map<std::int64_t, QString>& badgeMapping() {
  // Static, so the returned reference stays valid after the call.
  static const std::map<std::int64_t, QString> mapping = {
      {UserFlags::staff.rawValue, QStringLiteral("DiscordStaff")},
      {UserFlags::bugHunterLevel1.rawValue, QStringLiteral("BugHunter")},
      {UserFlags::bugHunterLevel2.rawValue, QStringLiteral("BugHunter")},
      {UserFlags::certifiedModerator.rawValue, QStringLiteral("CertifiedModerator")},
      {UserFlags::premiumEarlySupporter.rawValue, QStringLiteral("EarlySupporter")},
      {UserFlags::hypesquad.rawValue, QStringLiteral("HypesquadEvents")},
      {UserFlags::hypesquadOnlineHouse3.rawValue, QStringLiteral("HypesquadBalance")},
      {UserFlags::hypesquadOnlineHouse1.rawValue, QStringLiteral("HypesquadBravery")},
      {UserFlags::hypesquadOnlineHouse2.rawValue, QStringLiteral("HypesquadBrilliance")},
      {UserFlags::verifiedDeveloper.rawValue, QStringLiteral("EarlyVerifiedBotDev")},
      {UserFlags::activeDeveloper.rawValue, QStringLiteral("ActiveDeveloper")},
  };
  return mapping;
}

std::vector<ProfileBadge> profileBadges(const std::optional<UserFlags>& flags,
                                        const std::optional<UserPremiumType>& premiumType) {
  std::vector<ProfileBadge> badges;
  // A missing flag set ends here, but an empty one goes on and can still get the subscription's
  // badge.
  if (!flags) return badges;
  for (const UserFlags flag : UserFlags::allCases()) {
    if (!flags->contains(flag)) continue;
    const auto asset = badgeMapping().find(flag.rawValue);
    // A set flag without an image is passed over, not shown blank.
    if (asset == badgeMapping().end()) continue;
    badges.push_back({asset->second, QString::fromUtf8(flag.description())});
  }
  if (premiumType && *premiumType != UserPremiumType::none) {
    badges.push_back({QStringLiteral("NitroSubscriber"), QString::fromUtf8(description(*premiumType))});
  }
  return badges;
}

}  // namespace tarnwick
