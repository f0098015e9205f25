#pragma once

#include <optional>
#include <string>

#include <QCoroTask>

#include "AmbrellCore/models/UserProfile.h"

namespace tarnwick {

// Where the profile views get a user's full profile from: the service, through the process's REST
// client (RestProfileFetcher), or a test's double.
class ProfileFetcher {
 public:
  virtual ~ProfileFetcher() = default;

  // The profile, with the member record of `guildID` when one is given and the user is a member
  // there; the mutual guilds are not asked for. Throws the REST client's RequestError. Runs and
  // resumes on the main thread.
  virtual QCoro::Task<ambrell::UserProfile> fetchProfile(std::string userID, std::optional<std::string> guildID) = 0;
};

}  // namespace tarnwick
