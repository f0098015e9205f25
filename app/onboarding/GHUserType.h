#pragma once

#include "AmbrellCore/coding/EnumCoding.h"

namespace tarnwick {

// The type of an account that authors a release or uploads an asset. Only "User" reads; any other
// text fails the read of the account, and so of the whole release.
enum class GHUserType { user };

constexpr auto jsonEnumCases(GHUserType) {
  return ambrell::json::TextCases<GHUserType, 1>{"GHUserType", {{{GHUserType::user, "User"}}}};
}

}  // namespace tarnwick
