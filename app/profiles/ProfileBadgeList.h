#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include <QString>

#include "AmbrellCore/models/UserFlags.h"
#include "AmbrellCore/models/UserPremiumType.h"

namespace tarnwick {

// One badge of a profile: the image resource's name (":/images/<asset>.svg") and its tooltip, a plain
// text that may be empty.
struct ProfileBadge {
  QString asset;
  QString tooltip;

  bool operator==(const ProfileBadge&) const = default;
};

// The badge image of each account flag that has one, by the flag's raw value. Both bug hunter levels
// share one image; the partner, team, verified-bot and HTTP-interactions flags have none.
const std::map<std::int64_t, QString>& badgeMapping();

// The badges a profile shows, in order: one per mapped flag in bit order, then the subscription's
// ("NitroSubscriber", tooltip "Nitro Classic" or "Nitro") when there is one. A user whose flags the
// service did not send shows no badge at all, not even the subscription's.
std::vector<ProfileBadge> profileBadges(const std::optional<ambrell::UserFlags>& flags,
                                        const std::optional<ambrell::UserPremiumType>& premiumType);

}  // namespace tarnwick
