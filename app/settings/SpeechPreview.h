#pragma once

#include <optional>

#include <QList>
#include <QLocale>
#include <QString>

namespace tarnwick {

class SpeechBackend;

// The accessibility page's spoken sample at the stored narration speed.
struct SpeechPreviewRequest {
  QString text;
  // British English when the engine has it, else the engine's own choice.
  std::optional<QLocale> locale;
  // The engine's rate (-1..1); absent at the stored speed 0.5, which keeps the engine's usual rate.
  std::optional<double> rate;
};

// The stored speed runs from 0 (slowest) to 1 (fastest) with 0.5 the usual one; the engine's rate
// runs from -1 to 1 with 0 the usual one.
double speechEngineRate(double ttsRate);

SpeechPreviewRequest speechPreviewRequest(double ttsRate, const QList<QLocale>& availableLocales);

// Speaks the sample on a fresh speaker of `backend`; with no speech engine it logs and does nothing.
// A preview still speaking is not stopped.
void playSpeechPreview(SpeechBackend& backend, double ttsRate);

}  // namespace tarnwick
