#pragma once

#include <memory>

#include <QDir>
#include <QNetworkDiskCache>
#include <QQmlEngine>
#include <QTemporaryDir>

#include "Ambrell/gateway/DiscordGateway.h"
#include "AmbrellCore/gateway/QtTimerSource.h"
#include "AmbrellCore/rest/DiscordREST.h"
#include "app/accounts/AccountServices.h"
#include "app/accounts/AccountSwitcher.h"
#include "app/core/AnalyticsWrapper.h"
#include "app/core/AppBuildInfo.h"
#include "app/core/GatewayEventRelay.h"
#include "app/core/Localizer.h"
#include "app/core/Preferences.h"
#include "app/core/QmlServices.h"
#include "app/core/Theme.h"
#include "app/core/UIState.h"
#include "app/history/HistoryServices.h"
#include "app/history/RestChannelMessaging.h"
#include "app/media/AttachmentFiles.h"
#include "app/media/AudioCenterManager.h"
#include "app/media/ImageLoader.h"
#include "app/media/MediaModule.h"
#include "app/media/MediaQueuePlayer.h"
#include "app/message/MessageContentServices.h"
#include "app/message/RestMessageDeletion.h"
#include "app/message/RestStickerLookup.h"
#include "app/navigation/NavigationCommands.h"
#include "app/navigation/NavigationServices.h"
#include "app/onboarding/GitHubAPI.h"
#include "app/onboarding/ProjectRepository.h"
#include "app/profiles/GatewayProfileSession.h"
#include "app/profiles/ProfileServices.h"
#include "app/profiles/RestProfileFetcher.h"
#include "app/settings/SettingsServices.h"
#include "app/shell/EngineSetup.h"
#include "app/shell/MainWindowServices.h"
#include "app/shell/StartupConnection.h"
#include "app/shell/TarnwickApp.h"
#include "app/shell/UpdaterViewModel.h"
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

// The shared objects of the application as a test makes them: preferences and the URL cache in a
// fresh folder of their own, the keychain under a scope of its own on the test keyring, an unconnected
// gateway session, analytics that record their events, a source-hosting client that reaches no real
// service, attachment copies and downloads in folders of their own (`tmp`, `Downloads`), and
// everything else real. `provide` hands them to an engine the way main() does. A test that launches
// over stored state names the profile that holds it.
struct AppTestServices {
  // The account store has its tokens once this returns, as a test expects of a launch.
  explicit AppTestServices(StoredProfile stored = {}) : stored(std::move(stored)) {
    accountSwitcher.readStoredTokens();
    waitUntil([this] { return accountSwitcher.tokensRead(); }, std::chrono::milliseconds(10000));
  }

  const StoredProfile stored;
  QTemporaryDir folder;
  Preferences preferences{stored.preferencesFile.isEmpty() ? folder.filePath(QStringLiteral("preferences.ini"))
                                                           : stored.preferencesFile};
  Localizer localizer;
  Theme theme{preferences};
  RecordingAnalyticsClient analyticsClient;
  AnalyticsWrapper analytics{analyticsClient, QStringLiteral("en")};
  Keychain keychain{stored.keychainScope};
  UIState state;
  // The network the session's sockets see: reachable unless a test or scene switches it.
  std::shared_ptr<FakeReachability::Network> network = std::make_shared<FakeReachability::Network>();
  ambrell::DiscordGateway gateway{std::nullopt, socketsOnNetwork(network)};
  ambrell::DiscordREST restAPI;
  AccountSwitcher accountSwitcher{keychain, preferences};
  StartupConnection startupConnection{gateway, restAPI, state, accountSwitcher};
  GatewayEventRelay relay{gateway};
  AccountServices accountServices{state, gateway, relay.session(), restAPI, accountSwitcher, analytics, preferences};
  ImageLoader imageLoader{urlCache(folder.filePath(QStringLiteral("urlcache")))};
  AttachmentFiles attachmentFiles{imageLoader.network(), folder.filePath(QStringLiteral("tmp")),
                                  madeFolder(folder.filePath(QStringLiteral("Downloads")))};
  // The media module of the build tree.
  MediaModule mediaModule{{QStringLiteral(TARNWICK_MEDIA_MODULE_DIR)}};
  AudioCenterManager audioManager{std::make_unique<MediaQueuePlayer>(attachmentFiles, mediaModule)};
  RestChannelMessaging channelMessaging{restAPI};
  HistoryServices historyServices{channelMessaging, analytics};
  ambrell::QtTimerSource timers;
  NavigationServices navigation{state,     gateway, relay, preferences, localizer, timers,
                                analytics, NavigationServices::restInviteLookup(restAPI)};
  NavigationCommands navigationCommands{state, preferences};
  // Nothing listens on port 1 of the loopback address, so no test reaches the real source-hosting
  // service; a test or scene that needs answers points the client at its double (setBaseURL).
  GitHubAPI gitHub{QUrl(QStringLiteral("http://127.0.0.1:1"))};
  ProjectRepository repository{gitHub};
  UpdaterViewModel updater{repository, QString::fromLatin1(build::version)};
  RestProfileFetcher profileFetcher{restAPI};
  GatewayProfileSession profileSession{gateway};
  ProfileServices profiles{profileFetcher, profileSession, preferences, analytics};
  RestMessageDeletion messageDeletion{restAPI};
  RestStickerLookup stickerLookup{restAPI};
  MessageContentServices messageContent{messageDeletion, stickerLookup, analytics, imageLoader};
  MainWindowServices mainWindow{gateway, relay, restAPI, state, accountSwitcher, preferences, repository, timers};
  TarnwickApp app{gateway};
  RecordingSpeechBackend speech;
  // The settings window's crash button only counts its presses here.
  int crashRequests = 0;
  SettingsServices settings{gateway,
                            state,
                            preferences,
                            analytics,
                            analyticsClient,
                            speech,
                            CrashSteps{[] {}, [] {}, [this] { ++crashRequests; }}};

  static QString madeFolder(const QString& path) {
    QDir().mkpath(path);
    return path;
  }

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
    provideToQml(engine, &analytics);
    provideToQml(engine, &state);
    provideToQml(engine, &accountSwitcher);
    provideToQml(engine, &startupConnection);
    provideToQml(engine, &accountServices);
    provideToQml(engine, &imageLoader);
    provideToQml(engine, &attachmentFiles);
    provideToQml(engine, &audioManager);
    provideToQml(engine, &relay);
    provideToQml(engine, &historyServices);
    provideToQml(engine, &navigation);
    provideToQml(engine, &navigationCommands);
    provideToQml(engine, &repository);
    provideToQml(engine, &updater);
    provideToQml(engine, &profiles);
    provideToQml(engine, &messageContent);
    provideToQml(engine, &mainWindow);
    provideToQml(engine, &app);
    provideToQml(engine, &settings);
  }
};

}  // namespace tarnwick::test
