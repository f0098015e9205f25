#pragma once

#include <functional>

#include <QUrl>
#include <QtGlobal>

namespace tarnwick {

// The media player of the play queue: the few operations MediaQueuePlayer uses of one, made by the
// media module (MediaEngines), so that the executable itself does not link the media framework.
class MediaPlayback {
 public:
  // What the player reports, on the main thread; none of it after the player is gone.
  struct Events {
    std::function<void()> endOfMedia;
    // The media framework's error code.
    std::function<void(int error)> failed;
    std::function<void()> playingChanged;
  };

  virtual ~MediaPlayback() = default;

  // An empty address lets go of the file held.
  virtual void setSource(const QUrl& file) = 0;
  virtual void play() = 0;
  virtual void pause() = 0;
  virtual void setVolume(float volume) = 0;
  virtual void setPosition(qint64 milliseconds) = 0;

  virtual bool playing() const = 0;
  virtual qint64 position() const = 0;
  // 0 while the length is not known, or the stream has none.
  virtual qint64 duration() const = 0;
  // Buffered and not seekable: a stream without an end.
  virtual bool endless() const = 0;
};

}  // namespace tarnwick
