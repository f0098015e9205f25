#pragma once

#include <memory>

#include <QDir>
#include <QNetworkDiskCache>
#include <QQmlEngine>
#include <QTemporaryDir>
#include <QUrl>

#include "app/settings/CrashSteps.h"
#include "app/shell/AppObjects.h"
#include "app/shell/EngineSetup.h"
#include "tests/support/FakeReachability.h"
#include "tests/support/RecordingAnalyticsClient.h"
#include "tests/support/RecordingSpeechBackend.h"
#include "tests/support/TestKeychain.h"

namespace tarnwick::test {

// Where a launch finds what earlier launches stored: the preferences file (none: a fresh one of the
// launch's own) and the keychain scope (by default a fresh one).
struct StoredProfile {
  QString preferencesFile;
  QString keychainScope = uniqueKeychainScope();
};

// What a test's world puts in place of a launch's own parts: a fresh folder for the preferences, the
// URL cache, attachment copies and downloads (`tmp`, `Downloads`); the stored profile's keychain
// scope; analytics that record their events; sockets on a network a test can switch off; speakers
// that record what they say; a crash button that only counts its presses; and a source-hosting
// address where nothing answers.
struct AppTestParts {
  explicit AppTestParts(StoredProfile stored) : stored(std::move(stored)) {}

  AppObjects::Setup setup() {
    AppObjects::Setup setup;
    setup.preferencesFile = stored.preferencesFile.isEmpty() ? folder.filePath(QStringLiteral("preferences.ini"))
                                                             : stored.preferencesFile;
    setup.keychainScope = stored.keychainScope;
    setup.temporaryFolder = folder.filePath(QStringLiteral("tmp"));
    setup.downloadsFolder = madeFolder(folder.filePath(QStringLiteral("Downloads")));
    // The media module of the build tree.
    setup.mediaModuleFolders = {QStringLiteral(TARNWICK_MEDIA_MODULE_DIR)};
    setup.urlCache.reset(urlCache(folder.filePath(QStringLiteral("urlcache"))));
    setup.analyticsClient = &analyticsClient;
    setup.speech = &speech;
    setup.crashSteps = CrashSteps{[] {}, [] {}, [this] { ++crashRequests; }};
    setup.sockets = socketsOnNetwork(network);
    // Nothing listens on port 1 of the loopback address, so no test reaches the real source-hosting
    // service; a test or scene that needs answers points the client at its double (setBaseURL).
    setup.sourceHosting = QUrl(QStringLiteral("http://127.0.0.1:1"));
    return setup;
  }

  static QString madeFolder(const QString& path) {
    QDir().mkpath(path);
    return path;
  }

  static QNetworkDiskCache* urlCache(const QString& directory) {
    auto* cache = new QNetworkDiskCache;
    cache->setCacheDirectory(directory);
    return cache;
  }

  const StoredProfile stored;
  QTemporaryDir folder;
  RecordingAnalyticsClient analyticsClient;
  // The network the session's sockets see: reachable unless a test or scene switches it.
  std::shared_ptr<FakeReachability::Network> network = std::make_shared<FakeReachability::Network>();
  RecordingSpeechBackend speech;
  // The settings window's crash button only counts its presses here.
  int crashRequests = 0;
};

// The application's shared objects (tarnwick::AppObjects) as a test makes them, over the parts above,
// with an unconnected gateway session and everything else real. `provide` hands them to an engine the
// way main() does. A test that launches over stored state names the profile that holds it.
struct AppTestServices : AppTestParts, AppObjects {
  // The account store has its tokens once this returns, as a test expects of a launch.
  explicit AppTestServices(StoredProfile stored = {}) : AppTestParts(std::move(stored)), AppObjects(setup()) {
    accountSwitcher.readStoredTokens();
    waitUntil([this] { return accountSwitcher.tokensRead(); }, std::chrono::milliseconds(10000));
  }

  // The recording client, not the interface the objects hold it by.
  using AppTestParts::analyticsClient;

  void provide(QQmlEngine& engine) {
    prepareEngine(engine);
    AppObjects::provide(engine);
  }
};

}  // namespace tarnwick::test
