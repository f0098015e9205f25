/*
 * Holds the corner radius and the load phase, and paints the derived item's picture in the Success
 * phase only.
 */
#include "app/media/ImageItem.h"

#include <cmath>

#include <QQuickWindow>

#include "app/media/FillPainting.h"

namespace tarnwick {

void ImageItem::setRadius(qreal radius) {
  if (qFuzzyCompare(radius, radius_)) return;
  radius_ = radius;
  Q_EMIT radiusChanged();
  update();
}

void ImageItem::setPhase(Phase phase) {
  if (phase == phase_) return;
  phase_ = phase;
  Q_EMIT phaseChanged();
}

QSize ImageItem::pixelSize() const {
  const qreal ratio = window() ? window()->effectiveDevicePixelRatio() : 1.0;
  // Rounded up so that the picture is not short of pixels: 33 units at a ratio of 1.5 are 49.5, so
  // 50.
  return QSize(int(std::ceil(width() * ratio)), int(std::ceil(height() * ratio)));
}

void ImageItem::paint(QPainter* painter) {
  if (phase_ == Success) paintFilling(*painter, displayedImage(), boundingRect(), radius_);
}

}  // namespace tarnwick
