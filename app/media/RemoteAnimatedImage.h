#pragma once

#include <memory>

#include <QBuffer>
#include <QByteArray>
#include <QMovie>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include "app/media/ImageItem.h"

namespace tarnwick {

// A remote animated image (GIF, or APNG and the like through Qt's image plugins; a format without
// animation shows its one picture). Its bytes come through the application's ImageLoader; frames
// are decoded at the item's size. It plays, without end, only while `animating`; when it stops it
// keeps its frame, or goes back to the first one when `resetWhenNotAnimating`. A failed load leaves
// the phase at Failure and draws nothing.
class RemoteAnimatedImage : public ImageItem {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QUrl url READ url WRITE setUrl NOTIFY urlChanged)
  Q_PROPERTY(bool animating READ animating WRITE setAnimating NOTIFY animatingChanged)
  Q_PROPERTY(bool resetWhenNotAnimating READ resetWhenNotAnimating WRITE setResetWhenNotAnimating NOTIFY resetWhenNotAnimatingChanged)
  Q_PROPERTY(int currentFrame READ currentFrame NOTIFY displayedImageChanged)
  Q_PROPERTY(bool playing READ playing NOTIFY playingChanged)

 public:
  explicit RemoteAnimatedImage(QQuickItem* parent = nullptr) : ImageItem(parent) {}
  ~RemoteAnimatedImage() override;

  QUrl url() const { return url_; }
  void setUrl(const QUrl& url);
  bool animating() const { return animating_; }
  void setAnimating(bool animating);
  bool resetWhenNotAnimating() const { return resetWhenNotAnimating_; }
  void setResetWhenNotAnimating(bool reset);
  int currentFrame() const { return movie_ ? movie_->currentFrameNumber() : -1; }
  bool playing() const { return movie_ && movie_->state() == QMovie::Running; }
  QImage displayedImage() const override { return movie_ ? movie_->currentImage() : QImage(); }

 Q_SIGNALS:
  void urlChanged();
  void animatingChanged();
  void resetWhenNotAnimatingChanged();
  void playingChanged();

 protected:
  void componentComplete() override;

 private:
  void load();
  void startMovie(const QByteArray& bytes);
  // A new movie over the same bytes, showing its first frame.
  void rewind();
  void followAnimating(bool firstTime);
  void dropMovie();

  QUrl url_;
  bool animating_ = true;
  bool resetWhenNotAnimating_ = false;
  QByteArray bytes_;
  QSize frameSize_;
  std::unique_ptr<QBuffer> buffer_;
  std::unique_ptr<QMovie> movie_;
  // The format of `bytes_` (imageFormatOf).
  QByteArray format_;
  int generation_ = 0;
};

}  // namespace tarnwick
