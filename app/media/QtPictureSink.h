#pragma once

#include <functional>

#include <QImage>
#include <QObject>

namespace tarnwick {

// A video sink over Qt Multimedia (a QVideoSink, for a media player's `videoOutput`) that hands the
// frames to `picture` as images on the main thread, owned by `parent` (part of the media module).
QObject* newQtPictureSink(QObject* parent, std::function<void(const QImage&)> picture);

}  // namespace tarnwick
