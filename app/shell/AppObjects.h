#pragma once

#include <QNetworkDiskCache>
#include <QStringList>
#include <QUrl>

#include "Ambrell/gateway/DiscordGateway.h"
#include "AmbrellCore/gateway/QtTimerSource.h"
#include "AmbrellCore/rest/DiscordREST.h"
#include "app/accounts/AccountServices.h"
#include "app/accounts/AccountSwitcher.h"
#include "app/core/AnalyticsWrapper.h"
#include "app/core/AppProfile.h"
#include "app/core/DesktopAppearance.h"
#include "app/core/GatewayEventRelay.h"
#include "app/core/Keychain.h"
#include "app/core/Localizer.h"
#include "app/core/OfflineAnalyticsClient.h"
#include "app/core/Preferences.h"
#include "app/core/Theme.h"
#include "app/core/UIState.h"
#include "app/history/HistoryServices.h"
#include "app/history/RestChannelMessaging.h"
#include "app/media/AttachmentFiles.h"
#include "app/media/AudioCenterManager.h"
#include "app/media/ImageLoader.h"
#include "app/media/MediaModule.h"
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
#include "app/settings/ModuleSpeechBackend.h"
#include "app/settings/SettingsServices.h"
#include "app/shell/AppDelegate.h"
#include "app/shell/MainWindowServices.h"
#include "app/shell/StartupConnection.h"
#include "app/shell/TarnwickApp.h"
#include "app/shell/UpdaterViewModel.h"

class QQmlApplicationEngine;

namespace tarnwick {

// The application's shared objects for one profile, made in the order they need each other, and the
// main window over them: what main() runs, and what the tests of the real window run. The process-wide
// set-up of a launch (the URL cache, old temporary files, analytics, the crash reporter and its hang
// watchdog) runs while they are made. `mediaModuleFolders` are where the media module is looked for.
struct AppObjects {
  AppObjects(const AppProfile& profile, const QStringList& mediaModuleFolders);
  AppObjects(const AppObjects&) = delete;
  AppObjects& operator=(const AppObjects&) = delete;

  static QUrl mainWindowView() { return QUrl(QStringLiteral("qrc:/qt/qml/Tarnwick/shell/Main.qml")); }

  // Hands every object to the engine's views and loads the main window into it. The stored tokens are
  // read once the window's first frame is on screen: loading the Secret Service library and opening
  // its session would otherwise come before it (the system may show its unlock prompt over the window).
  void showMainWindow(QQmlApplicationEngine& engine);

  const AppProfile profile;
  Preferences preferences;
  Localizer localizer;
  // The desktop's colour scheme, asked for now, so that the answer is usually in before the first frame.
  DesktopAppearance desktopAppearance;
  Theme theme;
  GitHubAPI gitHub;
  ProjectRepository repository;
  UpdaterViewModel updater;
  OfflineAnalyticsClient analyticsClient;
  AppDelegate appDelegate;
  // The process's one URL cache; the media loader's network manager takes it over.
  ImageLoader imageLoader;
  AttachmentFiles attachmentFiles;
  // Media players and speakers, loaded when something first plays or speaks.
  MediaModule mediaModule;
  // The main window's one play queue, for the whole run.
  AudioCenterManager audioManager;
  AnalyticsWrapper analytics;
  UIState state;
  Keychain keychain;
  AccountSwitcher accountSwitcher;
  ambrell::DiscordGateway gateway;
  // The application's one REST client: every request but an account's own log-out goes through it.
  ambrell::DiscordREST restAPI;
  StartupConnection startupConnection;
  // The one subscriber of the session's events, which every view takes them from.
  GatewayEventRelay relay;
  AccountServices accountServices;
  RestChannelMessaging channelMessaging;
  HistoryServices historyServices;
  ambrell::QtTimerSource timers;
  NavigationServices navigation;
  NavigationCommands navigationCommands;
  RestProfileFetcher profileFetcher;
  GatewayProfileSession profileSession;
  ProfileServices profiles;
  RestMessageDeletion messageDeletion;
  RestStickerLookup stickerLookup;
  MessageContentServices messageContent;
  MainWindowServices mainWindow;
  TarnwickApp app;
  ModuleSpeechBackend speech;
  SettingsServices settings;

 private:
  // Runs the launch's process-wide set-up and hands over the URL cache it made.
  static QNetworkDiskCache* launched(AppDelegate& delegate);
};

}  // namespace tarnwick
