#pragma once

#include <memory>

#include <QStringList>

#include "app/media/MediaEngines.h"

namespace tarnwick {

// The application's media module (media players and speakers, MediaEngines), loaded the first time
// something plays or speaks: the media and speech frameworks and their codecs then stay out of every
// start that does neither. Made once per process, before what plays or speaks, and kept past them.
class MediaModule {
 public:
  // Looks for the module in each of `folders` in turn.
  explicit MediaModule(QStringList folders);
  ~MediaModule();

  // Where a program in `programFolder` finds the module: beside it (the build tree), then where
  // `cmake --install` puts it.
  static QStringList foldersFor(const QString& programFolder);

  // The module's engines, loaded on the first call; null when it cannot be loaded, which is logged
  // with the loader's error once, and is not tried again.
  MediaEngines* engines();

 private:
  QStringList folders_;
  bool tried_ = false;
  std::unique_ptr<MediaEngines> engines_;
};

}  // namespace tarnwick
