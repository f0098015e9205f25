#pragma once

#include <QPainterPath>
#include <QRectF>

namespace tarnwick {

// The outline of the profile card's top strip with a half-disc cut out of its bottom edge, the notch
// the avatar rests in: the notch starts `insetStart` from the left edge and is `insetWidth` wide
// (its diameter). Filled with the non-zero winding rule.
struct ProfileAccentMask {
  qreal insetStart = 0;
  qreal insetWidth = 0;

  // In the rectangle's own coordinates (origin at its top-left corner, y downwards).
  QPainterPath path(const QRectF& rect) const;
};

}  // namespace tarnwick
