/*
 * Composes avatar and presence badge in an offscreen image and then draws that image onto the
 * item. Geometry follows from the control size and the target style from the presence text, while
 * painting uses the separately stored fill, ring, crescent and bar. A new presence therefore
 * changes nothing on screen until those values are set, by showStyle() or from outside. Their
 * setters share one signal, which schedules the repaint.
 */
#include "app/profiles/AvatarPresenceCanvas.h"

#include <cmath>

#include <QPainter>
#include <QPainterPath>
#include <QQuickWindow>

#include "AmbrellCore/coding/EnumCoding.h"
#include "app/media/FillPainting.h"

namespace tarnwick {

const QColor AvatarPresenceCanvas::ringColor(0x8e, 0x8e, 0x93);

AvatarPresenceCanvas::AvatarPresenceCanvas(QQuickItem* parent) : QQuickPaintedItem(parent) {
  setAntialiasing(true);
  connect(this, &AvatarPresenceCanvas::drawnChanged, this, [this] { update(); });
  setPresence(QStringLiteral("offline"));
  showStyle();
}

void AvatarPresenceCanvas::setSource(ImageItem* source) {
  if (source == source_) return;
  // Without this the former source would go on triggering repaints.
  if (source_) source_->disconnect(this);
  source_ = source;
  if (source_) connect(source_, &ImageItem::displayedImageChanged, this, [this] { update(); });
  Q_EMIT sourceChanged();
  update();
}

void AvatarPresenceCanvas::setControlSize(ControlSize size) {
  if (size == controlSize_) return;
  controlSize_ = size;
  Q_EMIT controlSizeChanged();
  update();
}

void AvatarPresenceCanvas::setPresence(const QString& presence) {
  if (presence == presence_) return;
  presence_ = presence;
  // No update() here, because the drawn values have not moved yet.
  Q_EMIT presenceChanged();
}

PresenceBadgeGeometry AvatarPresenceCanvas::geometry() const {
  switch (controlSize_) {
    case Small: return PresenceBadgeGeometry::of(AvatarControlSize::small);
    case Regular: return PresenceBadgeGeometry::of(AvatarControlSize::regular);
    case Mini: return PresenceBadgeGeometry::of(AvatarControlSize::mini);
    case Large: return PresenceBadgeGeometry::of(AvatarControlSize::large);
  }
  // Reached only by a value outside the enumerators.
  return PresenceBadgeGeometry::of(AvatarControlSize::regular);
}

PresenceBadgeStyle AvatarPresenceCanvas::style() const {
  const auto status = ambrell::json::enumFromRaw<ambrell::PresenceStatusCase>(presence_.toStdString());
  return PresenceBadgeStyle::of(status.value_or(ambrell::PresenceStatus::offline));
}

void AvatarPresenceCanvas::setFill(const QColor& fill) {
  if (fill == fill_) return;
  fill_ = fill;
  Q_EMIT drawnChanged();
}

void AvatarPresenceCanvas::setRing(qreal ring) {
  // The comparison is relative, so zero matches only an exact zero and an animation ending at 0
  // really stores 0.
  if (qFuzzyCompare(ring, ring_)) return;
  ring_ = ring;
  Q_EMIT drawnChanged();
}

void AvatarPresenceCanvas::setCrescent(qreal crescent) {
  if (qFuzzyCompare(crescent, crescent_)) return;
  crescent_ = crescent;
  Q_EMIT drawnChanged();
}

void AvatarPresenceCanvas::setBar(qreal bar) {
  if (qFuzzyCompare(bar, bar_)) return;
  bar_ = bar;
  Q_EMIT drawnChanged();
}

void AvatarPresenceCanvas::showStyle() {
  const PresenceBadgeStyle s = style();
  setFill(s.fill);
  setRing(s.ring);
  setCrescent(s.crescent);
  setBar(s.bar);
}

bool AvatarPresenceCanvas::badgeContains(qreal x, qreal y) const {
  const PresenceBadgeGeometry g = geometry();
  // The same circle that render() cuts out. For Regular the badge is 28 and the offset about
  // 54.28, so the centre lies near 68.28 on both axes with radius 14.
  const qreal radius = g.badge / 2;
  const qreal dx = x - (g.offset + radius);
  const qreal dy = y - (g.offset + radius);
  return dx * dx + dy * dy <= radius * radius;
}

QImage AvatarPresenceCanvas::render(qreal scale) const {
  const PresenceBadgeGeometry g = geometry();
  // The badge may reach past the avatar: Regular needs about 82.28 points instead of 80, hence 165
  // pixels at scale 2.
  const qreal extent = std::max(g.side, g.offset + g.badge);
  const int pixels = int(std::ceil(extent * scale));
  QImage layer(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
  // A new QImage holds uninitialised pixels, and the areas left undrawn must be transparent.
  layer.fill(Qt::transparent);
  QPainter p(&layer);
  p.scale(scale, scale);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);

  if (source_ && source_->phase() == ImageItem::Success)
    paintFilling(p, source_->displayedImage(), QRectF(0, 0, g.side, g.side), g.side / 2);

  const QPointF centre(g.offset + g.badge / 2, g.offset + g.badge / 2);
  // This mode erases by the brush's alpha, so white serves only as an opaque colour. The hole has
  // the full badge diameter and the dot only the inner one, which leaves a clear gap between
  // avatar and dot.
  p.setCompositionMode(QPainter::CompositionMode_DestinationOut);
  p.setBrush(Qt::white);
  p.drawEllipse(centre, g.badge / 2, g.badge / 2);

  p.setCompositionMode(QPainter::CompositionMode_SourceOver);
  const qreal innerRadius = g.inner / 2;
  p.setBrush(fill_);
  p.drawEllipse(centre, innerRadius, innerRadius);
  if (ring_ > 0) {
    QPainterPath ringPath;
    ringPath.addEllipse(centre, innerRadius, innerRadius);
    // For Regular, inner is 16 and a ring of 0.25 gives a hole of radius 8 - 4 = 4. The path's
    // odd-even fill leaves that hole unpainted; the maximum keeps the radius from going negative
    // above 0.5.
    const qreal hole = std::max<qreal>(0, innerRadius - ring_ * g.inner);
    ringPath.addEllipse(centre, hole, hole);
    p.setBrush(ringColor);
    p.drawPath(ringPath);
  }

  p.setCompositionMode(QPainter::CompositionMode_DestinationOut);
  p.setBrush(Qt::white);
  if (crescent_ > 0) {
    // The cut circle starts an eighth of the dot up and left of its bounding box. With inner 16
    // and crescent 0.75 it spans -10 to 2 from the centre, leaving the lower right part.
    const QPointF box = centre - QPointF(innerRadius, innerRadius) - QPointF(g.inner / 8, g.inner / 8);
    p.drawEllipse(QRectF(box, QSizeF(crescent_ * g.inner, crescent_ * g.inner)));
  }
  if (bar_ > 0) {
    const QSizeF barSize(bar_ * g.inner, PresenceBadgeStyle::barHeight * g.inner);
    const QRectF barRect(centre - QPointF(barSize.width() / 2, barSize.height() / 2), barSize);
    // Half the height as corner radius gives the bar round ends.
    p.drawRoundedRect(barRect, barSize.height() / 2, barSize.height() / 2);
  }
  return layer;
}

void AvatarPresenceCanvas::paint(QPainter* painter) {
  const qreal scale = window() ? window()->effectiveDevicePixelRatio() : 1.0;
  const QImage layer = render(scale);
  // Dividing by the scale maps image pixels one to one to device pixels: 165 pixels at scale 2
  // cover 82.5 points, not the rounded-down item size.
  painter->drawImage(QRectF(0, 0, layer.width() / scale, layer.height() / scale), layer);
}

}  // namespace tarnwick
