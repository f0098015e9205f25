/*
 * Hands the avatar image choice to QML as a map, whose keys a binding reads like properties.
 */
#include "app/profiles/ProfileDisplay.h"

#include "app/profiles/PresenceBadge.h"

namespace tarnwick {

QVariantMap ProfileDisplay::avatarImage(const QUrl& avatarURL, bool animate) const {
  const AvatarImageChoice choice = AvatarImageChoice::of(avatarURL, animate);
  return {{QStringLiteral("url"), choice.url}, {QStringLiteral("animated"), choice.animated}};
}

}  // namespace tarnwick
