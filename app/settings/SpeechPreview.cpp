/*
 * Turns the stored speed and an engine's list of locales into a request, then applies it to a new
 * speaker. The request is worked out apart from the speaking, so it depends on its two arguments
 * alone.
 */
#include "app/settings/SpeechPreview.h"

#include "app/core/AppLog.h"
#include "app/media/SpeechBackend.h"

namespace tarnwick {

namespace {

const AppLogger log("AppSettingsAccessibilityView");

}  // namespace

// A stored 0.75 gives 2.0 * 0.75 - 1.0 = 0.5, and 0 gives -1.
double speechEngineRate(double ttsRate) { return 2.0 * ttsRate - 1.0; }

SpeechPreviewRequest speechPreviewRequest(double ttsRate, const QList<QLocale>& availableLocales) {
  SpeechPreviewRequest request{QStringLiteral("This is what text-to-speech sounds like at the current speed"), {}, {}};
  for (const QLocale& locale : availableLocales) {
    if (locale.language() == QLocale::English && locale.territory() == QLocale::UnitedKingdom) {
      request.locale = locale;
      // The first match in the engine's order wins.
      break;
    }
  }
  // The stored speed is compared exactly as it was stored, in single precision as the engine takes it.
  if (static_cast<float>(ttsRate) != 0.5f) request.rate = speechEngineRate(static_cast<float>(ttsRate));
  return request;
}

void playSpeechPreview(SpeechBackend& backend, double ttsRate) {
  SpeechSynthesizer* speaker = backend.newSynthesizer();
  if (!speaker) {
    log.notice("No speech engine: the narration preview is not spoken");
    return;
  }
  const SpeechPreviewRequest request = speechPreviewRequest(ttsRate, speaker->availableLocales());
  // An absent locale or rate is not set at all, which leaves the speaker's own in force.
  if (request.locale) speaker->setLocale(*request.locale);
  if (request.rate) speaker->setRate(*request.rate);
  speaker->say(request.text);
}

}  // namespace tarnwick
