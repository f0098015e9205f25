#pragma once

#include <QObject>

#include "app/media/MediaEngines.h"
#include "app/media/SpeechBackend.h"

namespace tarnwick {

// Speakers over the system's speech engines (Qt TextToSpeech, part of the media module). Each speaker
// lives until it has spoken its sentence or failed, then frees itself; the backend owns those still
// speaking. What goes wrong goes to `report`.
class QtSpeechBackend : public QObject, public SpeechBackend {
  Q_OBJECT

 public:
  explicit QtSpeechBackend(MediaEngines::SpeechReport report) : report_(std::move(report)) {}

  SpeechSynthesizer* newSynthesizer() override;

 private:
  MediaEngines::SpeechReport report_;
};

}  // namespace tarnwick
