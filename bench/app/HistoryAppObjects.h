#pragma once

#include <memory>

#include <QNetworkDiskCache>
#include <QQmlEngine>
#include <QTemporaryDir>

#include "Ambrell/gateway/DiscordGateway.h"
#include "AmbrellCore/rest/DiscordREST.h"
#include "app/core/AnalyticsWrapper.h"
#include "app/core/GatewayEventRelay.h"
#include "app/core/Localizer.h"
#include "app/core/OfflineAnalyticsClient.h"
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
#include "app/profiles/GatewayProfileSession.h"
#include "app/profiles/ProfileServices.h"
#include "app/profiles/RestProfileFetcher.h"
#include "app/shell/EngineSetup.h"

namespace tarnwick::bench {

// The application's shared objects that the message history and its rows work with, made as main()
// makes them, with the preferences, the URL cache and the attachment folders in a folder of their
// own. The gateway session and the REST client are unconnected until the benchmark connects them.
struct HistoryAppObjects {
  QTemporaryDir folder;
  Preferences preferences{folder.filePath(QStringLiteral("preferences.ini"))};
  Localizer localizer;
  Theme theme{preferences};
  OfflineAnalyticsClient analyticsClient;
  AnalyticsWrapper analytics{analyticsClient, QStringLiteral("en")};
  UIState state;
  ambrell::DiscordGateway gateway;
  ambrell::DiscordREST restAPI;
  GatewayEventRelay relay{gateway};
  ImageLoader imageLoader{[this] {
    auto* cache = new QNetworkDiskCache;
    cache->setCacheDirectory(folder.filePath(QStringLiteral("urlcache")));
    return cache;
  }()};
  AttachmentFiles attachmentFiles{imageLoader.network(), folder.filePath(QStringLiteral("tmp")), folder.path()};
  // The media module of the build tree.
  MediaModule mediaModule{{QStringLiteral(TARNWICK_MEDIA_MODULE_DIR)}};
  AudioCenterManager audioManager{std::make_unique<MediaQueuePlayer>(attachmentFiles, mediaModule)};
  RestChannelMessaging channelMessaging{restAPI};
  HistoryServices historyServices{channelMessaging, analytics};
  RestProfileFetcher profileFetcher{restAPI};
  GatewayProfileSession profileSession{gateway};
  ProfileServices profiles{profileFetcher, profileSession, preferences, analytics};
  RestMessageDeletion messageDeletion{restAPI};
  RestStickerLookup stickerLookup{restAPI};
  MessageContentServices messageContent{messageDeletion, stickerLookup, analytics, imageLoader};

  void provide(QQmlEngine& engine) {
    prepareEngine(engine);
    provideToQml(engine, &preferences);
    provideToQml(engine, &localizer);
    provideToQml(engine, &theme);
    provideToQml(engine, &analytics);
    provideToQml(engine, &state);
    provideToQml(engine, &relay);
    provideToQml(engine, &imageLoader);
    provideToQml(engine, &attachmentFiles);
    provideToQml(engine, &audioManager);
    provideToQml(engine, &historyServices);
    provideToQml(engine, &profiles);
    provideToQml(engine, &messageContent);
  }
};

}  // namespace tarnwick::bench
