/*
 * Works out which part of an image covers a box without distortion and draws just that part,
 * scaled, into the target.
 */
#include "app/media/FillPainting.h"

#include <QPainter>
#include <QPainterPath>

namespace tarnwick {

QRectF fillingSourceRect(QSizeF imageSize, QSizeF boxSize) {
  // An empty side would lead to a division by zero below.
  if (imageSize.isEmpty() || boxSize.isEmpty()) return QRectF(QPointF(0, 0), imageSize);
  const qreal boxAspect = boxSize.width() / boxSize.height();
  if (imageSize.width() / imageSize.height() > boxAspect) {
    // A 400 x 200 image in a square box keeps its middle 200 x 200, from x = 100.
    const qreal width = imageSize.height() * boxAspect;
    return QRectF((imageSize.width() - width) / 2, 0, width, imageSize.height());
  }
  const qreal height = imageSize.width() / boxAspect;
  return QRectF(0, (imageSize.height() - height) / 2, imageSize.width(), height);
}

void paintFilling(QPainter& painter, const QImage& image, const QRectF& target, qreal radius) {
  if (image.isNull() || target.isEmpty()) return;
  // Keeps the clip and the hints out of the caller's later drawing.
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  if (radius > 0) {
    QPainterPath clip;
    clip.addRoundedRect(target, radius, radius);
    painter.setClipPath(clip);
  }
  painter.drawImage(target, image, fillingSourceRect(image.size(), target.size()));
  painter.restore();
}

}  // namespace tarnwick
