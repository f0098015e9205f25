/*
 * Gives names to single bits of a user's 64-bit account flags, so that code can test and combine
 * them as typed sets. The constants carry the values, and both the full list and the badge lookup
 * are built from them. A new flag therefore needs a declaration, a definition, a place in
 * allCases() with a larger array size, and a row in the table of description() if it has a badge.
 */
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "AmbrellCore/coding/OptionSet.h"

namespace ambrell {

// The account flags of a user (`User::Flags`). Bits without a member are kept as they came.
struct UserFlags : OptionSet<UserFlags, int64_t> {
  using OptionSet::OptionSet;

  // Declared const without a value, because UserFlags is still incomplete inside its own body; the
  // definitions after the struct add constexpr and the bit.
  static const UserFlags staff;
  static const UserFlags partner;
  static const UserFlags hypesquad;
  static const UserFlags bugHunterLevel1;
  static const UserFlags hypesquadOnlineHouse1;
  static const UserFlags hypesquadOnlineHouse2;
  static const UserFlags hypesquadOnlineHouse3;
  static const UserFlags premiumEarlySupporter;
  static const UserFlags teamPseudoUser;
  static const UserFlags bugHunterLevel2;
  static const UserFlags verifiedBot;
  static const UserFlags verifiedDeveloper;
  static const UserFlags certifiedModerator;
  static const UserFlags botHTTPInteractions;
  static const UserFlags activeDeveloper;

  // Every member as a single flag, in bit order.
  static constexpr std::array<UserFlags, 15> allCases();

  // The badge text of the lowest set bit that has one, or "" when none has (`activeDeveloper` has none).
  std::string_view description() const;
};

// inline lets several sources include this header without clashing definitions, and int64_t{1}
// makes the shift 64 bits wide.
inline constexpr UserFlags UserFlags::staff{int64_t{1} << 0};
inline constexpr UserFlags UserFlags::partner{int64_t{1} << 1};
inline constexpr UserFlags UserFlags::hypesquad{int64_t{1} << 2};
inline constexpr UserFlags UserFlags::bugHunterLevel1{int64_t{1} << 3};
// Bits 4 and 5 have no member, so the values jump from 8 to 64.
inline constexpr UserFlags UserFlags::hypesquadOnlineHouse1{int64_t{1} << 6};
inline constexpr UserFlags UserFlags::hypesquadOnlineHouse2{int64_t{1} << 7};
inline constexpr UserFlags UserFlags::hypesquadOnlineHouse3{int64_t{1} << 8};
inline constexpr UserFlags UserFlags::premiumEarlySupporter{int64_t{1} << 9};
inline constexpr UserFlags UserFlags::teamPseudoUser{int64_t{1} << 10};
// Bits 11 to 13 are skipped: this is 16384, after 1024.
inline constexpr UserFlags UserFlags::bugHunterLevel2{int64_t{1} << 14};
inline constexpr UserFlags UserFlags::verifiedBot{int64_t{1} << 16};
inline constexpr UserFlags UserFlags::verifiedDeveloper{int64_t{1} << 17};
inline constexpr UserFlags UserFlags::certifiedModerator{int64_t{1} << 18};
inline constexpr UserFlags UserFlags::botHTTPInteractions{int64_t{1} << 19};
inline constexpr UserFlags UserFlags::activeDeveloper{int64_t{1} << 22};

// Stands after the constants so that their values are known when it is evaluated at compile time.
// The 15 has to match the list: one flag too many does not compile.
constexpr std::array<UserFlags, 15> UserFlags::allCases() {
  return {staff,
          partner,
          hypesquad,
          bugHunterLevel1,
          hypesquadOnlineHouse1,
          hypesquadOnlineHouse2,
          hypesquadOnlineHouse3,
          premiumEarlySupporter,
          teamPseudoUser,
          bugHunterLevel2,
          verifiedBot,
          verifiedDeveloper,
          certifiedModerator,
          botHTTPInteractions,
          activeDeveloper};
}

}  // namespace ambrell
