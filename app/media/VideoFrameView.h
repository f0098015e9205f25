#pragma once

#include <QImage>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace tarnwick {

// A media player's video drawn frame by frame as pictures, for Qt Quick's software renderer, with
// which VideoOutput draws nothing (its node needs a graphics interface's shaders). `videoSink` goes to
// the player's `videoOutput`; each frame is fitted into the item, its aspect kept, as VideoOutput does.
class VideoFrameView : public QQuickItem {
  Q_OBJECT
  QML_ELEMENT
  // Made on first read, from the provided VideoPictures; null when the media module cannot be loaded.
  Q_PROPERTY(QObject* videoSink READ videoSink CONSTANT)
  // The size of the last frame shown (empty before the first).
  Q_PROPERTY(QSize frameSize READ frameSize NOTIFY frameSizeChanged)

 public:
  explicit VideoFrameView(QQuickItem* parent = nullptr);

  QObject* videoSink();
  QSize frameSize() const { return picture_.size(); }

 Q_SIGNALS:
  void frameSizeChanged();

 protected:
  QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData*) override;

 private:
  void show(const QImage& picture);

  QObject* sink_ = nullptr;
  bool sinkMade_ = false;
  QImage picture_;
  bool pictureChanged_ = false;
};

}  // namespace tarnwick
