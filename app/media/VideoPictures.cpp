/*
 * Forwards each sink request to the media module's engines, moving the callback along, and returns
 * null when there are no engines.
 */
#include "app/media/VideoPictures.h"

#include "app/media/MediaModule.h"

namespace tarnwick {

VideoPictures::VideoPictures(MediaModule& module, QObject* parent) : QObject(parent), module_(module) {}

QObject* VideoPictures::newSink(QObject* parent, std::function<void(const QImage&)> picture) {
  MediaEngines* engines = module_.engines();
  return engines ? engines->newPictureSink(parent, std::move(picture)) : nullptr;
}

}  // namespace tarnwick
