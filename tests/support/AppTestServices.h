#pragma once

#include <memory>

#include <QDir>
#include <QNetworkDiskCache>
#include <QQmlEngine>
#include <QTemporaryDir>

#include "Ambrell/gateway/DiscordGateway.h"
#include "AmbrellCore/gateway/QtTimerSource.h"
#include "AmbrellCore/rest/DiscordREST.h"
#include "app/history/HistoryServices.h"
#include "app/history/RestChannelMessaging.h"
#include "app/media/AttachmentFiles.h"
#include "app/media/AudioCenterManager.h"
#include "app/media/ImageLoader.h"
#include "app/media/MediaQueuePlayer.h"
#include "app/navigation/NavigationCommands.h"
#include "app/navigation/NavigationServices.h"
#include "app/onboarding/GitHubAPI.h"
#include "app/onboarding/ProjectRepository.h"
#include "app/profiles/GatewayProfileSession.h"
#include "app/profiles/ProfileServices.h"
#include "app/profiles/RestProfileFetcher.h"
#include "app/shell/AccountSwitcher.h"
#include "app/shell/AnalyticsWrapper.h"
#include "app/shell/AppBuildInfo.h"
#include "app/shell/EngineSetup.h"
#include "app/shell/GatewayEventRelay.h"
#include "app/shell/Localizer.h"
#include "app/shell/Preferences.h"
#include "app/shell/QmlServices.h"
#include "app/shell/StartupConnection.h"
#include "app/shell/Theme.h"
#include "app/shell/UIState.h"
#include "app/shell/UpdaterViewModel.h"
#include "tests/support/RecordingAnalyticsClient.h"
#include "tests/support/TestKeychain.h"

namespace tarnwick::test {

// The shared objects of the application as a test makes them: preferences and the URL cache in a
// fresh folder of their own, the keychain under a scope of its own on the test keyring, an unconnected
// gateway session, analytics that record their events, a source-hosting client that reaches no real
// service, attachment copies and downloads in folders of their own (`tmp`, `Downloads`), and
// everything else real. `provide` hands them to an engine the way main() does.
struct AppTestServices {
  QTemporaryDir folder;
  Preferences preferences{folder.filePath(QStringLiteral("preferences.ini"))};
  Localizer localizer;
  Theme theme{preferences};
  RecordingAnalyticsClient analyticsClient;
  AnalyticsWrapper analytics{analyticsClient, QStringLiteral("en")};
  PreloadedKeychain keychain;
  UIState state;
  ambrell::DiscordGateway gateway;
  ambrell::DiscordREST restAPI;
  AccountSwitcher accountSwitcher{keychain, preferences};
  StartupConnection startupConnection{gateway, restAPI, state, accountSwitcher};
  ImageLoader imageLoader{urlCache(folder.filePath(QStringLiteral("urlcache")))};
  AttachmentFiles attachmentFiles{imageLoader.network(), folder.filePath(QStringLiteral("tmp")),
                                  madeFolder(folder.filePath(QStringLiteral("Downloads")))};
  AudioCenterManager audioManager{std::make_unique<MediaQueuePlayer>(attachmentFiles)};
  GatewayEventRelay relay{gateway};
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
  }
};

}  // namespace tarnwick::test
