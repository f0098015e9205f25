/*
 * Computes the badge's measures for an avatar size, the look of each status and the choice between
 * still and animated avatar images. All three are pure functions of their arguments.
 */
#include "app/profiles/PresenceBadge.h"

namespace tarnwick {

PresenceBadgeGeometry PresenceBadgeGeometry::of(AvatarControlSize size) {
  struct Row {
    double side, ratio, ring;
  };
  // Mini and large both fall through to the last row. Ratio and ring are fractions of the side.
  const Row row = size == AvatarControlSize::small     ? Row{32, 0.5, 0.09375}
                  : size == AvatarControlSize::regular ? Row{80, 0.35, 0.075}
                                                       : Row{128, 0.333, 0.075};
  const double badge = row.ratio * row.side;
  const double inner = badge - 2 * row.ring * row.side;
  // Puts the badge's centre on the avatar's circle at 45 degrees, lower right. For small: badge
  // 16, inner 16 - 2 × 3 = 10, offset 16 + 11.31 - 8 = 19.31.
  const double offset = row.side / 2 + (row.side / 2) * 0.7071067811865476 - badge / 2;
  return {row.side, badge, inner, offset};
}

PresenceBadgeStyle PresenceBadgeStyle::of(ambrell::PresenceStatus status) {
  using ambrell::PresenceStatus;
  switch (status.kind()) {
    case PresenceStatus::online: return {QColor(0x2f, 0xb4, 0x5a), 0, 0, 0, QStringLiteral("user.presence.online")};
    case PresenceStatus::idle: return {QColor(0xf0, 0x9a, 0x1e), 0, 0.75, 0, QStringLiteral("user.presence.idle")};
    case PresenceStatus::dnd: return {QColor(0xe5, 0x48, 0x4d), 0, 0, 0.75, QStringLiteral("user.presence.dnd")};
    case PresenceStatus::offline: return {QColor(Qt::transparent), 0.25, 0, 0, QStringLiteral("user.presence.offline")};
    case PresenceStatus::invisible: return {QColor(Qt::transparent), 0.25, 0, 0, QStringLiteral("user.presence.invisible")};
    case PresenceStatus::unknown: break;  // a status this client does not name shows as offline
  }
  // Recurses once at most, since offline returns directly.
  return of(PresenceStatus::offline);
}

AvatarImageChoice AvatarImageChoice::of(const QUrl& avatarURL, bool animate) {
  const QString path = avatarURL.path();
  // Without a slash lastIndexOf gives -1, and the whole path becomes the file name.
  const QString fileName = path.mid(path.lastIndexOf(u'/') + 1);
  if (!animate || !fileName.startsWith(QLatin1String("a_"))) return {avatarURL, false};
  const qsizetype dot = fileName.lastIndexOf(u'.');
  // The dot is sought in the file name alone, so one in a directory is not mistaken for the
  // extension. "/avatars/1/a_b.png" keeps 18 - (7 - 3) = 14 characters, "/avatars/1/a_b".
  const QString stem = dot < 0 ? path : path.left(path.size() - (fileName.size() - dot));
  QUrl animated = avatarURL;
  // Only the path is replaced; a query such as a size stays.
  animated.setPath(stem + QStringLiteral(".gif"));
  return {animated, true};
}

}  // namespace tarnwick
