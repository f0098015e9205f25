#pragma once

#include <QColor>
#include <QPointer>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

#include "app/media/ImageItem.h"

namespace tarnwick {

// The profile card's top strip: the picture of `source` (a remote image item, usually hidden) filling
// the strip, or `fill` where there is no picture yet, optionally blurred by a box of `blurRadius`
// points, and cut to the notch of ProfileAccentMask, antialiased (and to rounded top corners when
// asked). With neither a picture nor a valid
// fill, the strip stays transparent.
class ProfileStripItem : public QQuickPaintedItem {
  Q_OBJECT
  QML_NAMED_ELEMENT(ProfileStrip)
  Q_PROPERTY(tarnwick::ImageItem* source READ source WRITE setSource NOTIFY sourceChanged)
  Q_PROPERTY(QColor fill READ fill WRITE setFill NOTIFY fillChanged)
  Q_PROPERTY(qreal blurRadius READ blurRadius WRITE setBlurRadius NOTIFY blurRadiusChanged)
  Q_PROPERTY(qreal insetStart READ insetStart WRITE setInsetStart NOTIFY maskChanged)
  Q_PROPERTY(qreal insetWidth READ insetWidth WRITE setInsetWidth NOTIFY maskChanged)
  // Rounds the strip's top corners, for a frame with rounded corners around the card (a popover).
  Q_PROPERTY(qreal topCornerRadius READ topCornerRadius WRITE setTopCornerRadius NOTIFY maskChanged)

 public:
  explicit ProfileStripItem(QQuickItem* parent = nullptr);

  ImageItem* source() const { return source_; }
  void setSource(ImageItem* source);
  QColor fill() const { return fill_; }
  void setFill(const QColor& fill);
  qreal blurRadius() const { return blurRadius_; }
  void setBlurRadius(qreal radius);
  qreal insetStart() const { return insetStart_; }
  void setInsetStart(qreal start);
  qreal insetWidth() const { return insetWidth_; }
  void setInsetWidth(qreal width);
  qreal topCornerRadius() const { return topCornerRadius_; }
  void setTopCornerRadius(qreal radius);

  // The strip at `pixelRatio` device pixels per point: what paint() draws.
  QImage render(qreal pixelRatio) const;

  void paint(QPainter* painter) override;

 Q_SIGNALS:
  void sourceChanged();
  void fillChanged();
  void blurRadiusChanged();
  void maskChanged();

 private:
  QPointer<ImageItem> source_;
  QColor fill_;
  qreal blurRadius_ = 0;
  qreal insetStart_ = 14;
  qreal insetWidth_ = 92;
  qreal topCornerRadius_ = 0;
};

}  // namespace tarnwick
