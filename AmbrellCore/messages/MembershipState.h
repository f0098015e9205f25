#pragma once

#include "AmbrellCore/coding/EnumCases.h"

namespace ambrell {

// The state of a developer team membership.
enum class MembershipState { invited = 1, accepted = 2 };

constexpr auto jsonEnumCases(MembershipState) {
  return json::IntCases<MembershipState, 2>{"MembershipState", {MembershipState::invited, MembershipState::accepted}};
}

}  // namespace ambrell
