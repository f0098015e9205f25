#pragma once

#include <functional>
#include <memory>

#include <QImage>
#include <QObject>
#include <QString>

#include "app/media/MediaPlayback.h"
#include "app/media/SpeechBackend.h"

namespace tarnwick {

// What the media module offers: media players and speakers over the media and speech frameworks, and
// video sinks that hand a media player's frames over as pictures.
// The module is loaded on first use (MediaModule) and made of Qt types and its own alone, as it
// cannot reach the executable's symbols.
class MediaEngines {
 public:
  // How the module's speakers report what went wrong: a sentence and the speech engine's error.
  using SpeechReport = std::function<void(const char* message, const QString& error)>;

  virtual ~MediaEngines() = default;

  virtual std::unique_ptr<MediaPlayback> newPlayer(MediaPlayback::Events events) = 0;
  virtual std::unique_ptr<SpeechBackend> newSpeechBackend(SpeechReport report) = 0;
  // A sink for a media player's `videoOutput` that hands each frame it has time for to `picture` on the
  // main thread; owned by `parent`.
  virtual QObject* newPictureSink(QObject* parent, std::function<void(const QImage&)> picture) = 0;
};

// The module's one exported function, which makes its engines (the caller owns them).
using MediaEnginesFactory = MediaEngines* (*)();
inline constexpr const char* mediaEnginesFactoryName = "tarnwickMediaEngines";

}  // namespace tarnwick
