#pragma once

#include "app/profiles/ProfileFetcher.h"

namespace ambrell {
class DiscordREST;
}

namespace tarnwick {

// Profiles from the service, through the process's REST client.
class RestProfileFetcher : public ProfileFetcher {
 public:
  explicit RestProfileFetcher(ambrell::DiscordREST& rest) : rest_(rest) {}

  QCoro::Task<ambrell::UserProfile> fetchProfile(std::string userID, std::optional<std::string> guildID) override;

 private:
  ambrell::DiscordREST& rest_;
};

}  // namespace tarnwick
