#pragma once

#include <memory>
#include <optional>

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
#include "app/media/VideoPictures.h"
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
#include "app/settings/CrashSteps.h"
#include "app/settings/ModuleSpeechBackend.h"
#include "app/settings/SettingsServices.h"
#include "app/shell/AppDelegate.h"
#include "app/shell/MainWindowServices.h"
#include "app/shell/StartupConnection.h"
#include "app/shell/TarnwickApp.h"
#include "app/shell/UpdaterViewModel.h"

class QQmlApplicationEngine;
class QQmlEngine;

namespace tarnwick {

class AnalyticsClient;
class SpeechBackend;

// The application's shared objects, made in the order they need each other, and the main window over
// them: the one object graph that main() runs, that the tests build their worlds from and that the
// benchmarks measure. A new shared object is added here once, and handed to the views by `provide`.
// What a test or benchmark puts in place of a launch's own parts is its `Setup`.
struct AppObjects {
  struct Setup {
    QString preferencesFile;
    QString keychainScope;
    // Where attachment previews and downloads in progress are written, and where downloads land.
    QString temporaryFolder;
    QString downloadsFolder;
    // Where the media module is looked for.
    QStringList mediaModuleFolders;
    // The URL cache the media loader's network manager takes over; a launch makes its own.
    std::unique_ptr<QNetworkDiskCache> urlCache;
    // None: an offline client of the objects' own.
    AnalyticsClient* analyticsClient = nullptr;
    // None: the speakers of the media module.
    SpeechBackend* speech = nullptr;
    // None: the steps that end this process.
    std::optional<CrashSteps> crashSteps;
    ambrell::DiscordGateway::SocketFactory sockets = ambrell::DiscordGateway::systemSocketFactory();
    QUrl sourceHosting = GitHubAPI::defaultBaseURL();
    // The profile of a launch: the process-wide set-up of a launch (the URL cache, old temporary
    // files, analytics, the crash reporter and its hang watchdog) runs while the objects are made,
    // and the colour scheme follows the desktop's. None in a test's or benchmark's world.
    std::optional<AppProfile> launched;
  };

  // What main() makes: the profile's own preferences, keychain scope and folders, everything real.
  static Setup launchOf(const AppProfile& profile, const QStringList& mediaModuleFolders);

  explicit AppObjects(Setup setup);
  ~AppObjects();
  AppObjects(const AppObjects&) = delete;
  AppObjects& operator=(const AppObjects&) = delete;

  static QUrl mainWindowView() { return QUrl(QStringLiteral("qrc:/qt/qml/Tarnwick/shell/Main.qml")); }

  // Hands every object to the engine's views (the engine prepared by prepareEngine).
  void provide(QQmlEngine& engine);
  // provide(), and loads the main window into the engine. The stored tokens are read once the
  // window's first frame is on screen: loading the Secret Service library and opening its session
  // would otherwise come before it (the system may show its unlock prompt over the window).
  void showMainWindow(QQmlApplicationEngine& engine);

  const std::optional<AppProfile> launchedProfile;
  Preferences preferences;
  Localizer localizer;
  // A launch's: the desktop's colour scheme, asked for as the objects are made, so that the answer
  // is usually in before the first frame.
  std::optional<DesktopAppearance> desktopAppearance;
  Theme theme;
  GitHubAPI gitHub;
  ProjectRepository repository;
  UpdaterViewModel updater;

 private:
  OfflineAnalyticsClient offlineAnalytics_;

 public:
  AnalyticsClient& analyticsClient;
  std::optional<AppDelegate> appDelegate;
  // The process's one URL cache; the media loader's network manager takes it over.
  ImageLoader imageLoader;
  AttachmentFiles attachmentFiles;
  // Media players and speakers, loaded when something first plays or speaks.
  MediaModule mediaModule;
  // The main window's one play queue, for the whole run.
  AudioCenterManager audioManager;
  // Video frames as pictures, where the renderer cannot draw a video output.
  VideoPictures videoPictures;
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

 private:
  std::optional<ModuleSpeechBackend> moduleSpeech_;

 public:
  SpeechBackend& speechBackend;
  SettingsServices settings;

 private:
  // The URL cache of the set-up, or the one the launch's process-wide set-up makes once it has run.
  QNetworkDiskCache* urlCacheOf(Setup& setup);
  SpeechBackend& speechOf(const Setup& setup);
};

}  // namespace tarnwick
