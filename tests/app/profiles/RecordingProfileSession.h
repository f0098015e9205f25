/*
 * Stands in for the signed-in session in tests of the profile view models. A test sets the account
 * and the presences; the code under test reads them through the overridden methods, and its
 * presence requests are only written down, not answered.
 */
#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/profiles/ProfileSession.h"

namespace tarnwick::test {

// A session whose account and presences the test sets, remembering every presence request.
class RecordingProfileSession : public ProfileSession {
 public:
  std::optional<ambrell::CurrentUser> account;
  std::map<std::string, ambrell::Presence> presences;
  std::vector<std::pair<std::string, std::string>> presenceRequests;

  std::optional<ambrell::CurrentUser> signedInUser() const override { return account; }
  std::optional<ambrell::Presence> presence(const std::string& userID) const override {
    const auto found = presences.find(userID);
    if (found == presences.end()) return std::nullopt;
    return found->second;
  }
  void requestPresence(const std::string& guildID, const std::string& userID) override {
    presenceRequests.emplace_back(guildID, userID);
  }

  // Replaces an earlier presence of the same user. The map is updated before the signal, which
  // names no user, so listeners have to look up the one they show and must find the new value.
  void setPresence(ambrell::Presence presence) {
    presences[presence.user_id] = std::move(presence);
    Q_EMIT presencesChanged();
  }
};

}  // namespace tarnwick::test
