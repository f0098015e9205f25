#pragma once

#include <memory>

#include "app/media/SpeechBackend.h"

namespace tarnwick {

class MediaModule;

// Speakers of the media module's speech backend, which is made (and the module loaded) when the first
// speaker is asked for. Without the module there is no speaker, as on a system without a speech engine.
class ModuleSpeechBackend : public SpeechBackend {
 public:
  explicit ModuleSpeechBackend(MediaModule& module);
  ~ModuleSpeechBackend() override;

  SpeechSynthesizer* newSynthesizer() override;

 private:
  MediaModule& module_;
  std::unique_ptr<SpeechBackend> backend_;
};

}  // namespace tarnwick
