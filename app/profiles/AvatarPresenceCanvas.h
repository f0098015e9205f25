#pragma once

#include <QColor>
#include <QImage>
#include <QPointer>
#include <QQuickPaintedItem>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include "app/media/ImageItem.h"
#include "app/profiles/PresenceBadge.h"

namespace tarnwick {

// Draws an avatar (the picture of `source`, clipped to a circle) with its presence badge, all in
// one layer: the badge's disc is cut out of the avatar, then the dot is drawn with its gray ring,
// then the crescent and the bar are cut out of the dot. The cuts erase only this layer, so what
// lies behind the item shows through them. The item is S × S; the badge reaches past its lower
// right corner, where it is drawn all the same.
//
// `presence` chooses the style; the drawn fill, ring, crescent and bar are properties of their own
// so that the view can animate them towards the style's values.
class AvatarPresenceCanvas : public QQuickPaintedItem {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(tarnwick::ImageItem* source READ source WRITE setSource NOTIFY sourceChanged)
  Q_PROPERTY(ControlSize controlSize READ controlSize WRITE setControlSize NOTIFY controlSizeChanged)
  Q_PROPERTY(QString presence READ presence WRITE setPresence NOTIFY presenceChanged)
  Q_PROPERTY(qreal side READ side NOTIFY controlSizeChanged)
  Q_PROPERTY(qreal badgeDiameter READ badgeDiameter NOTIFY controlSizeChanged)
  Q_PROPERTY(qreal badgeOffset READ badgeOffset NOTIFY controlSizeChanged)
  Q_PROPERTY(QColor styleFill READ styleFill NOTIFY presenceChanged)
  Q_PROPERTY(qreal styleRing READ styleRing NOTIFY presenceChanged)
  Q_PROPERTY(qreal styleCrescent READ styleCrescent NOTIFY presenceChanged)
  Q_PROPERTY(qreal styleBar READ styleBar NOTIFY presenceChanged)
  Q_PROPERTY(QString helpKey READ helpKey NOTIFY presenceChanged)
  Q_PROPERTY(QColor fill MEMBER fill_ WRITE setFill NOTIFY drawnChanged)
  Q_PROPERTY(qreal ring MEMBER ring_ WRITE setRing NOTIFY drawnChanged)
  Q_PROPERTY(qreal crescent MEMBER crescent_ WRITE setCrescent NOTIFY drawnChanged)
  Q_PROPERTY(qreal bar MEMBER bar_ WRITE setBar NOTIFY drawnChanged)

 public:
  enum ControlSize { Mini, Small, Regular, Large };
  Q_ENUM(ControlSize)

  // The colour of the ring of offline and invisible users.
  static const QColor ringColor;

  explicit AvatarPresenceCanvas(QQuickItem* parent = nullptr);

  ImageItem* source() const { return source_; }
  void setSource(ImageItem* source);
  ControlSize controlSize() const { return controlSize_; }
  void setControlSize(ControlSize size);
  QString presence() const { return presence_; }
  // A status's name ("online", "idle", "dnd", "offline", "invisible"); any other text is offline.
  void setPresence(const QString& presence);

  PresenceBadgeGeometry geometry() const;
  qreal side() const { return geometry().side; }
  qreal badgeDiameter() const { return geometry().badge; }
  qreal badgeOffset() const { return geometry().offset; }
  PresenceBadgeStyle style() const;
  QColor styleFill() const { return style().fill; }
  qreal styleRing() const { return style().ring; }
  qreal styleCrescent() const { return style().crescent; }
  qreal styleBar() const { return style().bar; }
  QString helpKey() const { return style().helpKey; }

  void setFill(const QColor& fill);
  void setRing(qreal ring);
  void setCrescent(qreal crescent);
  void setBar(qreal bar);
  // Takes the style's values at once, without animation.
  Q_INVOKABLE void showStyle();

  // Whether a point of the item lies on the badge's disc (its hit shape).
  Q_INVOKABLE bool badgeContains(qreal x, qreal y) const;

  // The layer as drawn, `scale` pixels per point, big enough for the badge's overhang.
  QImage render(qreal scale) const;
  void paint(QPainter* painter) override;

 Q_SIGNALS:
  void sourceChanged();
  void controlSizeChanged();
  void presenceChanged();
  void drawnChanged();

 private:
  QPointer<ImageItem> source_;
  ControlSize controlSize_ = Regular;
  QString presence_;
  QColor fill_;
  qreal ring_ = 0;
  qreal crescent_ = 0;
  qreal bar_ = 0;
};

}  // namespace tarnwick
