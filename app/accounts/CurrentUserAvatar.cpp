/*
 * Chooses between the user's own avatar and the default one; `size` applies to the first alone.
 */
#include "app/accounts/CurrentUserAvatar.h"

#include "AmbrellCore/cdn/CDNAddresses.h"

namespace tarnwick {

QUrl avatarURL(const ambrell::CurrentUser& user, int size) {
  if (user.avatar) return ambrell::avatarURL(*user.avatar, user.id, ambrell::AssetFormat::webp, size);
  return ambrell::defaultAvatar(user.discriminator);
}

}  // namespace tarnwick
