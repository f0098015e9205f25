#pragma once

#include <functional>

#include <QImage>
#include <QObject>

namespace tarnwick {

class MediaModule;

// Video sinks that hand a media player's frames over as pictures (VideoFrameView), made by the media
// module, which the first one loads. One for the application, provided to QML.
class VideoPictures : public QObject {
  Q_OBJECT

 public:
  explicit VideoPictures(MediaModule& module, QObject* parent = nullptr);

  // A sink owned by `parent`; null when the media module cannot be loaded (which the module logs).
  QObject* newSink(QObject* parent, std::function<void(const QImage&)> picture);

 private:
  MediaModule& module_;
};

}  // namespace tarnwick
