// The media module's entry: the one function the application looks up after loading it.
#include <QtGlobal>

#include "app/media/MediaEngines.h"
#include "app/media/QtMediaPlayback.h"
#include "app/media/QtPictureSink.h"
#include "app/media/QtSpeechBackend.h"

namespace tarnwick {

namespace {

class QtMediaEngines : public MediaEngines {
 public:
  std::unique_ptr<MediaPlayback> newPlayer(MediaPlayback::Events events) override {
    return newQtMediaPlayback(std::move(events));
  }
  std::unique_ptr<SpeechBackend> newSpeechBackend(SpeechReport report) override {
    return std::make_unique<QtSpeechBackend>(std::move(report));
  }
  QObject* newPictureSink(QObject* parent, std::function<void(const QImage&)> picture) override {
    return newQtPictureSink(parent, std::move(picture));
  }
};

}  // namespace

}  // namespace tarnwick

extern "C" Q_DECL_EXPORT tarnwick::MediaEngines* tarnwickMediaEngines() { return new tarnwick::QtMediaEngines; }
