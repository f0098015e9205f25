#include "app/media/QtPictureSink.h"

#include <atomic>
#include <mutex>
#include <utility>

#include <QVideoFrame>
#include <QVideoSink>

namespace tarnwick {

namespace {

// The player's backend may hand frames over on a thread of its own. The newest frame waits here and
// the main thread turns it into a picture when it comes to it, so that frames it had no time for are
// dropped rather than queued.
class PictureSink : public QVideoSink {
 public:
  PictureSink(QObject* parent, std::function<void(const QImage&)> picture)
      : QVideoSink(parent), picture_(std::move(picture)) {
    connect(this, &QVideoSink::videoFrameChanged, this, [this](const QVideoFrame& frame) {
      {
        const std::lock_guard lock(mutex_);
        newest_ = frame;
      }
      if (!posted_.exchange(true)) QMetaObject::invokeMethod(this, [this] { deliver(); }, Qt::QueuedConnection);
    }, Qt::DirectConnection);
  }

 private:
  void deliver() {
    posted_ = false;
    QVideoFrame frame;
    {
      const std::lock_guard lock(mutex_);
      frame = std::exchange(newest_, QVideoFrame());
    }
    if (frame.isValid()) picture_(frame.toImage());
  }

  std::function<void(const QImage&)> picture_;
  std::mutex mutex_;
  QVideoFrame newest_;
  std::atomic<bool> posted_ = false;
};

}  // namespace

QObject* newQtPictureSink(QObject* parent, std::function<void(const QImage&)> picture) {
  return new PictureSink(parent, std::move(picture));
}

}  // namespace tarnwick
