#include "app/profiles/ProfileAddresses.h"

#include "AmbrellCore/cdn/CDNAddresses.h"
#include "app/media/CdnId.h"

namespace tarnwick {

QUrl profileAvatarURL(const ambrell::User& user, int pixelSize) {
  // An id that is not one of the service's cannot go into an address (nor can a missing user).
  if (!isCdnId(QString::fromStdString(user.id))) return {};
  if (user.avatar) return ambrell::avatarURL(*user.avatar, user.id, ambrell::AssetFormat::png, pixelSize);
  return ambrell::defaultAvatar(user.discriminator);
}

QColor serviceColor(std::int64_t value) {
  return QColor::fromRgb(int((value >> 16) & 0xff), int((value >> 8) & 0xff), int(value & 0xff));
}

}  // namespace tarnwick
