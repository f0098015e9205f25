#pragma once

#include <QNetworkDiskCache>
#include <QQmlEngine>
#include <QTemporaryDir>

#include "app/media/ImageLoader.h"
#include "app/shell/EngineSetup.h"
#include "app/shell/Localizer.h"
#include "app/shell/Preferences.h"
#include "app/shell/QmlServices.h"
#include "app/shell/Theme.h"

namespace tarnwick::test {

// The shared objects of the application as a test makes them: preferences and the URL cache in a
// fresh folder of their own, and everything else real. `provide` hands them to an engine the way
// main() does.
struct AppTestServices {
  QTemporaryDir folder;
  Preferences preferences{folder.filePath(QStringLiteral("preferences.ini"))};
  Localizer localizer;
  Theme theme{preferences};
  ImageLoader imageLoader{urlCache(folder.filePath(QStringLiteral("urlcache")))};

  static QNetworkDiskCache* urlCache(const QString& directory) {
    auto* cache = new QNetworkDiskCache;
    cache->setCacheDirectory(directory);
    return cache;
  }

  void provide(QQmlEngine& engine) {
    prepareEngine(engine);
    provideToQml(engine, &preferences);
    provideToQml(engine, &localizer);
    provideToQml(engine, &theme);
    provideToQml(engine, &imageLoader);
  }
};

}  // namespace tarnwick::test
