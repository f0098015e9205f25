/*
 * Finds the badge text for a set of account flags by scanning a fixed table and stopping at the
 * first match.
 */
#include "AmbrellCore/models/UserFlags.h"

#include <utility>

namespace ambrell {

std::string_view UserFlags::description() const {
  // The texts are string literals, so the returned view stays valid for the whole run of the
  // program.
  static constexpr std::pair<UserFlags, std::string_view> badges[] = {
      {staff, "Discord Employee"},
      {partner, "Partnered Server Owner"},
      {hypesquad, "HypeSquad Events Member"},
      {bugHunterLevel1, "Bug Hunter Level 1"},
      {hypesquadOnlineHouse1, "House Bravery Member"},
      {hypesquadOnlineHouse2, "House Brilliance Member"},
      {hypesquadOnlineHouse3, "House Balance Member"},
      {premiumEarlySupporter, "Early Nitro Supporter"},
      {teamPseudoUser, "User is a team"},
      {bugHunterLevel2, "Bug Hunter Level 2"},
      {verifiedBot, "Verified Bot"},
      {verifiedDeveloper, "Early Verified Bot Developer"},
      {certifiedModerator, "Discord Certified Moderator"},
      {botHTTPInteractions, "Bot uses only HTTP interactions and is shown in the online member list"},
  };
  // In bit order, so the first contained flag is the lowest set bit that has a badge.
  for (const auto& [flag, text] : badges) {
    // With bits 1 and 6 set (2 + 64 = 66), the partner row comes first and its text is returned.
    if (contains(flag)) return text;
  }
  // This view has a null data(), so use its size and do not pass it on as a C string.
  return {};
}

}  // namespace ambrell
