#pragma once

#include <QList>
#include <QLocale>
#include <QString>

namespace tarnwick {

// One speaker for one sentence: made for a single preview and freed by its backend once it has
// finished speaking (or failed), so a preview plays to its end although nobody keeps it.
class SpeechSynthesizer {
 public:
  virtual ~SpeechSynthesizer() = default;

  virtual QList<QLocale> availableLocales() const = 0;
  virtual void setLocale(const QLocale& locale) = 0;
  // The speech engine's rate: -1 (slowest) to 1 (fastest), 0 its usual speed.
  virtual void setRate(double rate) = 0;
  virtual void say(const QString& text) = 0;
};

// Where speakers come from.
class SpeechBackend {
 public:
  virtual ~SpeechBackend() = default;

  // A new speaker, owned by the backend; nothing when the system has no speech engine.
  virtual SpeechSynthesizer* newSynthesizer() = 0;
};

}  // namespace tarnwick
