#include "app/profiles/ProfileAccentMask.h"

namespace tarnwick {

QPainterPath ProfileAccentMask::path(const QRectF& rect) const {
  const qreal w = rect.width();
  const qreal h = rect.height();
  const qreal radius = insetWidth * 0.5;
  QPainterPath outline;
  outline.setFillRule(Qt::WindingFill);
  outline.moveTo(0, 0);
  outline.lineTo(w, 0);
  outline.lineTo(w, h);
  outline.lineTo(insetStart + insetWidth, h);
  // From the notch's right end up over its top to its left end: with y downwards, Qt's positive
  // (counter-clockwise on screen) sweep from 0 to 180 degrees runs through the top of the circle.
  outline.arcTo(QRectF(insetStart, h - radius, insetWidth, insetWidth), 0, 180);
  outline.lineTo(0, h);
  outline.closeSubpath();
  return outline;
}

}  // namespace tarnwick
