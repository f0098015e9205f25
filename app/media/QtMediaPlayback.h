#pragma once

#include <memory>

#include "app/media/MediaPlayback.h"

namespace tarnwick {

// A media player over Qt Multimedia, with an audio output of its own (part of the media module).
std::unique_ptr<MediaPlayback> newQtMediaPlayback(MediaPlayback::Events events);

}  // namespace tarnwick
