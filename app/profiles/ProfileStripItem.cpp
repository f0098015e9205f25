/*
 * Paints in three passes on an off-screen image at device resolution: the picture or fill, an
 * optional blur, then a cut through an alpha mask. The setters store a value, signal it and
 * schedule a repaint, and do none of this when the value is unchanged. paint() picks the pixel
 * ratio and draws the image from render() scaled back to the item's bounds.
 */
#include "app/profiles/ProfileStripItem.h"

#include <cmath>

#include <QPainter>
#include <QQuickWindow>

#include "app/media/FillPainting.h"
#include "app/profiles/BoxBlur.h"
#include "app/profiles/ProfileAccentMask.h"

namespace tarnwick {

ProfileStripItem::ProfileStripItem(QQuickItem* parent) : QQuickPaintedItem(parent) {}

void ProfileStripItem::setSource(ImageItem* source) {
  if (source == source_) return;
  if (source_) disconnect(source_, nullptr, this, nullptr);
  source_ = source;
  // The previous item was disconnected above, so only the current source's pictures cause a
  // repaint.
  if (source) connect(source, &ImageItem::displayedImageChanged, this, [this] { update(); });
  Q_EMIT sourceChanged();
  update();
}

void ProfileStripItem::setFill(const QColor& fill) {
  if (fill == fill_) return;
  fill_ = fill;
  Q_EMIT fillChanged();
  update();
}

void ProfileStripItem::setBlurRadius(qreal radius) {
  if (qFuzzyCompare(radius, blurRadius_)) return;
  blurRadius_ = radius;
  Q_EMIT blurRadiusChanged();
  update();
}

void ProfileStripItem::setInsetStart(qreal start) {
  if (qFuzzyCompare(start, insetStart_)) return;
  insetStart_ = start;
  Q_EMIT maskChanged();
  update();
}

void ProfileStripItem::setInsetWidth(qreal width) {
  if (qFuzzyCompare(width, insetWidth_)) return;
  insetWidth_ = width;
  Q_EMIT maskChanged();
  update();
}

void ProfileStripItem::setTopCornerRadius(qreal radius) {
  if (qFuzzyCompare(radius, topCornerRadius_)) return;
  topCornerRadius_ = radius;
  Q_EMIT maskChanged();
  update();
}

QImage ProfileStripItem::render(qreal pixelRatio) const {
  // Rounded up so that a fractional edge keeps its pixel: 300.5 points at ratio 1.5 are 450.75, so
  // 451. A zero width or height gives a null image, which paint() skips.
  const QSize pixels(int(std::ceil(width() * pixelRatio)), int(std::ceil(height() * pixelRatio)));
  if (pixels.isEmpty()) return {};
  QImage layer(pixels, QImage::Format_ARGB32_Premultiplied);
  layer.fill(Qt::transparent);
  const QRectF area(QPointF(0, 0), QSizeF(pixels));
  const QImage picture = source_ ? source_->displayedImage() : QImage();
  {
    QPainter painter(&layer);
    if (!picture.isNull()) paintFilling(painter, picture, area, 0);
    else if (fill_.isValid()) painter.fillRect(area, fill_);
  }
  // Blurred before the cut, so that the outline stays sharp. The radius is in points: 10 at ratio
  // 2 blurs by 20 pixels.
  if (blurRadius_ > 0) layer = boxBlurred(layer, int(std::lround(blurRadius_ * pixelRatio)));

  // Keep only what lies inside the notched outline: the layer through an antialiased mask.
  QImage mask(pixels, QImage::Format_ARGB32_Premultiplied);
  mask.fill(Qt::transparent);
  {
    QPainter painter(&mask);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(pixelRatio, pixelRatio);
    QPainterPath outline = ProfileAccentMask{insetStart_, insetWidth_}.path(boundingRect());
    if (topCornerRadius_ > 0) {
      // Rounded at the top only: the rectangle reaches a radius below the strip.
      QPainterPath corners;
      // With height 60 and radius 12 the rectangle is 72 high, so its lower arcs lie between 60
      // and 72, outside the strip.
      corners.addRoundedRect(QRectF(0, 0, width(), height() + topCornerRadius_), topCornerRadius_, topCornerRadius_);
      outline = outline.intersected(corners);
    }
    painter.fillPath(outline, Qt::black);
  }
  QPainter painter(&layer);
  // DestinationIn multiplies the layer by the mask's alpha: full inside the outline, partial along
  // its edge, nothing outside.
  painter.setCompositionMode(QPainter::CompositionMode_DestinationIn);
  painter.drawImage(0, 0, mask);
  painter.end();
  return layer;
}

void ProfileStripItem::paint(QPainter* painter) {
  const qreal ratio = window() ? window()->effectiveDevicePixelRatio() : 1.0;
  const QImage strip = render(ratio);
  if (!strip.isNull()) painter->drawImage(boundingRect(), strip);
}

}  // namespace tarnwick
