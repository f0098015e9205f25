#pragma once

#include <QObject>

#include "app/settings/SpeechBackend.h"

namespace tarnwick {

// Speakers over the system's speech engines (Qt TextToSpeech). Each speaker lives until it has
// spoken its sentence or failed, then frees itself; the backend owns those still speaking.
class QtSpeechBackend : public QObject, public SpeechBackend {
  Q_OBJECT

 public:
  using QObject::QObject;

  SpeechSynthesizer* newSynthesizer() override;
};

}  // namespace tarnwick
