#pragma once

#include <string_view>

#include "AmbrellCore/coding/EnumCases.h"

namespace ambrell {

// A user's paid subscription (`User::PremiumType`). The service has codes this client does not list;
// records read such a code as an absent subscription (see `json::absentWhenUnlisted`).
enum class UserPremiumType { none = 0, nitroClassic = 1, nitro = 2 };

constexpr auto jsonEnumCases(UserPremiumType) {
  using enum UserPremiumType;
  return json::IntCases<UserPremiumType, 3>{"PremiumType", {none, nitroClassic, nitro}};
}

constexpr std::string_view description(UserPremiumType type) {
  switch (type) {
    case UserPremiumType::none: return "None";
    case UserPremiumType::nitroClassic: return "Nitro Classic";
    case UserPremiumType::nitro: return "Nitro";
  }
  return {};
}

}  // namespace ambrell
