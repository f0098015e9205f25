/*
 * Wraps the cached user in an otherwise default profile, so that QML can take it as a QVariant
 * value.
 */
#include "app/accounts/LocalProfile.h"

#include "AmbrellCore/models/User.h"
#include "AmbrellCore/models/UserProfile.h"

namespace tarnwick {

QVariant localProfile(const std::optional<ambrell::CurrentUser>& user) {
  if (!user) return {};
  ambrell::UserProfile profile;
  profile.user = ambrell::User::fromCurrentUser(*user);
  return QVariant::fromValue(profile);
}

}  // namespace tarnwick
