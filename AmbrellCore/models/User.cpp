/*
 * Copies the signed-in account field by field into a separate User, which does not follow later
 * changes to the account.
 */
#include "AmbrellCore/models/User.h"

namespace ambrell {

User User::fromCurrentUser(const CurrentUser& account) {
  User user;
  user.id = account.id;
  user.username = account.username;
  user.discriminator = account.discriminator;
  user.global_name = account.global_name;
  user.avatar = account.avatar;
  user.bot = false;
  user.system = false;
  user.mfa_enabled = account.mfa_enabled;
  user.banner = account.banner;
  user.accent_color = account.accent_color;
  user.flags = account.flags;
  // The account's premium is only tested as a condition here, so nitroClassic (1) can never come
  // out.
  user.premium_type = account.premium ? PremiumType::nitro : PremiumType::none;
  user.public_flags = account.public_flags;
  user.bio = account.bio;
  return user;
}

}  // namespace ambrell
