#pragma once

#include <QImage>
#include <QQuickPaintedItem>
#include <QSize>
#include <QtQml/qqmlregistration.h>

namespace tarnwick {

// What the remote image items share: a picture drawn filling the item keeping its proportions
// (what sticks out is cut off), corners rounded by `radius`, and the phase of its load. Other
// items may draw the same picture (the avatar draws it under its badge): `displayedImage` with
// `displayedImageChanged`.
class ImageItem : public QQuickPaintedItem {
  Q_OBJECT
  QML_ANONYMOUS
  Q_PROPERTY(qreal radius READ radius WRITE setRadius NOTIFY radiusChanged)
  Q_PROPERTY(Phase phase READ phase NOTIFY phaseChanged)

 public:
  // Still loading, shown, or failed.
  enum Phase { Empty, Success, Failure };
  Q_ENUM(Phase)

  explicit ImageItem(QQuickItem* parent = nullptr) : QQuickPaintedItem(parent) {}

  qreal radius() const { return radius_; }
  void setRadius(qreal radius);
  Phase phase() const { return phase_; }

  virtual QImage displayedImage() const = 0;

  void paint(QPainter* painter) override;

 Q_SIGNALS:
  void radiusChanged();
  void phaseChanged();
  void displayedImageChanged();

 protected:
  void setPhase(Phase phase);
  // The item's size in device pixels.
  QSize pixelSize() const;

 private:
  qreal radius_ = 0;
  Phase phase_ = Empty;
};

}  // namespace tarnwick
