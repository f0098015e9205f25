#include "app/profiles/ProfileAddresses.h"

#include "AmbrellCore/cdn/CDNAddresses.h"

namespace tarnwick {

QUrl profileAvatarURL(const ambrell::User& user, int pixelSize) {
  if (user.avatar) return ambrell::avatarURL(*user.avatar, user.id, ambrell::AssetFormat::png, pixelSize);
  return ambrell::defaultAvatar(user.discriminator);
}

bool isAnimatedImageURL(const QUrl& address) { return address.fileName().startsWith(QLatin1String("a_")); }

QUrl animatedImageURL(const QUrl& address) {
  if (!isAnimatedImageURL(address)) return address;
  QString path = address.path();
  const qsizetype slash = path.lastIndexOf(u'/');
  const qsizetype dot = path.lastIndexOf(u'.');
  if (dot > slash) path.truncate(dot);
  QUrl animated = address;
  animated.setPath(path + QStringLiteral(".gif"));
  return animated;
}

QColor serviceColor(std::int64_t value) {
  return QColor::fromRgb(int((value >> 16) & 0xff), int((value >> 8) & 0xff), int(value & 0xff));
}

}  // namespace tarnwick
