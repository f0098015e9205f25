#pragma once

#include <QColor>
#include <QString>
#include <QUrl>

#include "AmbrellCore/models/PresenceStatus.h"

namespace tarnwick {

// The control sizes an avatar with a presence badge is drawn at.
enum class AvatarControlSize { mini, small, regular, large };

// Where the badge sits on an avatar of one control size, in points: the avatar's side S, the
// badge's diameter D, the inner dot's diameter I, and the offset O of the badge's top-left corner
// from the avatar's (on both axes), which puts the badge's centre on the avatar's circle at 45°.
struct PresenceBadgeGeometry {
  double side;
  double badge;
  double inner;
  double offset;

  // Small: S 32, D = 0.5 S, ring 0.09375 S; regular: S 80, 0.35, 0.075; any other size: S 128,
  // 0.333, 0.075. I = D − 2 × ring; O = S/2 + (S/2) × cos 45° − D/2.
  static PresenceBadgeGeometry of(AvatarControlSize size);
  // The transparent gap between the badge's edge and the dot.
  double gap() const { return (badge - inner) / 2; }
};

// How the badge shows a status: the dot's fill, the width of the gray ring inside its edge, the
// diameter of the crescent cut out at its top left and the width of the bar cut out across it, as
// fractions of the dot's diameter, and the text key of its help text.
struct PresenceBadgeStyle {
  QColor fill;
  double ring;
  double crescent;
  double bar;
  QString helpKey;

  static PresenceBadgeStyle of(ambrell::PresenceStatus status);
  // The bar's height, as a fraction of the dot's diameter, whatever the status.
  static constexpr double barHeight = 0.25;
};

// The avatar image to show: the animated version (the address with its extension made ".gif",
// query kept) when `animate` and the file name begins with "a_", else the address as given.
struct AvatarImageChoice {
  QUrl url;
  bool animated;

  static AvatarImageChoice of(const QUrl& avatarURL, bool animate);
};

}  // namespace tarnwick
