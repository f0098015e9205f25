#pragma once

#include <QQmlEngine>
#include <QTemporaryDir>
#include <QUuid>

#include "app/shell/AppObjects.h"
#include "app/shell/EngineSetup.h"

namespace tarnwick::bench {

// The folder the benchmark's objects keep their files in, made before them.
struct BenchFolder {
  QTemporaryDir folder;
};

// The application's shared objects (tarnwick::AppObjects) as main() makes them, with the preferences,
// the URL cache and the attachment folders in a folder of their own and a keychain scope of their
// own, for the benchmarks of the message history and its rows. The gateway session and the REST
// client are unconnected until the benchmark connects them.
struct HistoryAppObjects : BenchFolder, AppObjects {
  HistoryAppObjects() : AppObjects(setupIn(folder)) {}

  void provide(QQmlEngine& engine) {
    prepareEngine(engine);
    AppObjects::provide(engine);
  }

 private:
  static Setup setupIn(const QTemporaryDir& folder) {
    Setup setup;
    setup.preferencesFile = folder.filePath(QStringLiteral("preferences.ini"));
    setup.keychainScope = QStringLiteral("app.tarnwick.Tarnwick.bench-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    setup.temporaryFolder = folder.filePath(QStringLiteral("tmp"));
    setup.downloadsFolder = folder.path();
    // The media module of the build tree.
    setup.mediaModuleFolders = {QStringLiteral(TARNWICK_MEDIA_MODULE_DIR)};
    setup.urlCache = std::make_unique<QNetworkDiskCache>();
    setup.urlCache->setCacheDirectory(folder.filePath(QStringLiteral("urlcache")));
    return setup;
  }
};

}  // namespace tarnwick::bench
