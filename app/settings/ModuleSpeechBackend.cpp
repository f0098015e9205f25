/*
 * Passes requests for speakers on to a backend obtained from the media module, which is held by
 * reference and must outlive this object.
 */
#include "app/settings/ModuleSpeechBackend.h"

#include "app/core/AppLog.h"
#include "app/media/MediaModule.h"

namespace tarnwick {

namespace {

const AppLogger log("AppSettingsAccessibilityView");

}  // namespace

ModuleSpeechBackend::ModuleSpeechBackend(MediaModule& module) : module_(module) {}

ModuleSpeechBackend::~ModuleSpeechBackend() = default;

SpeechSynthesizer* ModuleSpeechBackend::newSynthesizer() {
  // If the module gives no engines nothing is stored, so the next request tries again; once made,
  // the backend is reused.
  if (!backend_) {
    MediaEngines* engines = module_.engines();
    if (!engines) return nullptr;
    backend_ = engines->newSpeechBackend(
        [](const char* message, const QString& error) { log.notice(message, {{"error", error.toStdString()}}); });
  }
  return backend_->newSynthesizer();
}

}  // namespace tarnwick
