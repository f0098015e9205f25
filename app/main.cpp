#include <chrono>
#include <cstdio>
#include <memory>

#include <QEventLoop>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQmlExtensionPlugin>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>

#include "Ambrell/gateway/DiscordGateway.h"
#include "AmbrellCore/gateway/QtTimerSource.h"
#include "AmbrellCore/rest/DiscordREST.h"
#include "app/accounts/AccountServices.h"
#include "app/accounts/BrowserEngineSetup.h"
#include "app/history/HistoryServices.h"
#include "app/history/RestChannelMessaging.h"
#include "app/media/AttachmentFiles.h"
#include "app/media/AudioCenterManager.h"
#include "app/media/ImageLoader.h"
#include "app/media/MediaQueuePlayer.h"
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
#include "app/shell/AccountSwitcher.h"
#include "app/shell/AnalyticsWrapper.h"
#include "app/shell/AppBuildInfo.h"
#include "app/shell/AppDelegate.h"
#include "app/shell/AppLog.h"
#include "app/shell/AppProfile.h"
#include "app/shell/EngineSetup.h"
#include "app/shell/FirstFrameLog.h"
#include "app/shell/GatewayEventRelay.h"
#include "app/shell/IconMap.h"
#include "app/shell/Keychain.h"
#include "app/shell/Localizer.h"
#include "app/shell/MainWindowServices.h"
#include "app/shell/MediaModule.h"
#include "app/shell/OfflineAnalyticsClient.h"
#include "app/shell/Preferences.h"
#include "app/shell/QmlServices.h"
#include "app/shell/SceneGraphChoice.h"
#include "app/shell/StartupConnection.h"
#include "app/shell/StartupWarmUp.h"
#include "app/shell/TarnwickApp.h"
#include "app/shell/TemporaryCleanup.h"
#include "app/shell/Theme.h"
#include "app/shell/UIState.h"
#include "app/shell/UpdaterViewModel.h"

Q_IMPORT_QML_PLUGIN(TarnwickPlugin)

namespace {

// Runs the event loop until the keychain has done every job requested so far, or `timeoutMs` passed.
void waitForKeychain(const tarnwick::Keychain& keychain, int timeoutMs) {
  if (!keychain.busy()) return;
  QEventLoop loop;
  QObject::connect(&keychain, &tarnwick::Keychain::settled, &loop, &QEventLoop::quit);
  QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
  loop.exec();
}

}  // namespace

int main(int argc, char** argv) {
  tarnwick::chooseSceneGraph();
  tarnwick::prepareBrowserEngine();
  QGuiApplication application(argc, argv);
  QGuiApplication::setApplicationName(QStringLiteral("tarnwick"));
  QGuiApplication::setApplicationDisplayName(QString::fromLatin1(tarnwick::build::appName));
  QGuiApplication::setApplicationVersion(QString::fromLatin1(tarnwick::build::version));
  // Ties the windows to the installed desktop entry (its icon and name in the desktop's task list).
  QGuiApplication::setDesktopFileName(QString::fromLatin1(tarnwick::build::bundleId));

  const auto parsed = tarnwick::AppProfile::fromArguments(QGuiApplication::arguments());
  if (const auto* error = std::get_if<QString>(&parsed)) {
    std::fprintf(stderr, "tarnwick: %s\nusage: tarnwick [--profile NAME [--base-url URL] [--gateway URL] [--cdn URL]]\n",
                 qPrintable(*error));
    return 2;
  }
  const auto& profile = std::get<tarnwick::AppProfile>(parsed);
  tarnwick::installQtMessageBridge();
  profile.applyAddresses();
  const tarnwick::StartupWarmUp warmUp;
  // The engine's own thread reads the main window's views while every object below is made (the
  // component, the engine's child, keeps what was read for the load further down). The engine is
  // destroyed before the objects its views use, after the event loop.
  tarnwick::configureQuickControls();
  auto engine = std::make_unique<QQmlApplicationEngine>();
  tarnwick::prepareEngine(*engine);
  const QUrl mainWindowView(QStringLiteral("qrc:/qt/qml/Tarnwick/shell/Main.qml"));
  new QQmlComponent(engine.get(), mainWindowView, QQmlComponent::Asynchronous, engine.get());

  tarnwick::Preferences preferences(profile.settingsFile());
  tarnwick::Localizer localizer;
  tarnwick::Theme theme(preferences);
  tarnwick::GitHubAPI gitHub;
  tarnwick::ProjectRepository repository(gitHub);
  tarnwick::UpdaterViewModel updater(repository, QString::fromLatin1(tarnwick::build::version));

  tarnwick::OfflineAnalyticsClient analyticsClient;
  tarnwick::AppDelegate appDelegate(profile, preferences, analyticsClient);
  appDelegate.applicationDidFinishLaunching();
  // The process's one URL cache; the media loader's network manager takes it over.
  tarnwick::ImageLoader imageLoader(appDelegate.takeURLCache().release());
  tarnwick::AttachmentFiles attachmentFiles(imageLoader.network(), tarnwick::privateTemporaryFolder(profile),
                                            QStandardPaths::writableLocation(QStandardPaths::DownloadLocation));
  // Media players and speakers, loaded when something first plays or speaks.
  tarnwick::MediaModule mediaModule(tarnwick::MediaModule::foldersFor(QCoreApplication::applicationDirPath()));
  // The main window's one play queue, for the whole run.
  tarnwick::AudioCenterManager audioManager(std::make_unique<tarnwick::MediaQueuePlayer>(attachmentFiles, mediaModule));
  tarnwick::VideoPictures videoPictures(mediaModule);
  // The application's texts exist in English only.
  tarnwick::AnalyticsWrapper analytics(analyticsClient, QStringLiteral("en"));

  tarnwick::UIState state;
  tarnwick::Keychain keychain(profile.bundleId());
  tarnwick::AccountSwitcher accountSwitcher(keychain, preferences);
  ambrell::DiscordGateway gateway;
  // The application's one REST client: every request but an account's own log-out goes through it.
  ambrell::DiscordREST restAPI;
  tarnwick::StartupConnection startupConnection(gateway, restAPI, state, accountSwitcher);
  tarnwick::AccountServices accountServices(state, gateway, restAPI, accountSwitcher, analytics);
  // The one subscriber of the session's events, which every view takes them from.
  tarnwick::GatewayEventRelay relay(gateway);
  tarnwick::RestChannelMessaging channelMessaging(restAPI);
  tarnwick::HistoryServices historyServices(channelMessaging, analytics);
  ambrell::QtTimerSource timers;
  tarnwick::NavigationServices navigation(state, gateway, relay, preferences, localizer, timers, analytics,
                                          tarnwick::NavigationServices::restInviteLookup(restAPI));
  tarnwick::NavigationCommands navigationCommands(state, preferences);
  tarnwick::RestProfileFetcher profileFetcher(restAPI);
  tarnwick::GatewayProfileSession profileSession(gateway);
  tarnwick::ProfileServices profiles(profileFetcher, profileSession, preferences, analytics);
  tarnwick::RestMessageDeletion messageDeletion(restAPI);
  tarnwick::RestStickerLookup stickerLookup(restAPI);
  tarnwick::MessageContentServices messageContent(messageDeletion, stickerLookup, analytics, imageLoader);
  tarnwick::MainWindowServices mainWindow(gateway, relay, restAPI, state, accountSwitcher, preferences, repository,
                                         timers);
  tarnwick::TarnwickApp app(gateway);
  tarnwick::ModuleSpeechBackend speech(mediaModule);
  tarnwick::SettingsServices settings(gateway, state, preferences, analytics, analyticsClient, speech,
                                      tarnwick::CrashSteps::ofThisProcess(preferences));

  tarnwick::provideToQml(*engine, &preferences);
  tarnwick::provideToQml(*engine, &localizer);
  tarnwick::provideToQml(*engine, &theme);
  tarnwick::provideToQml(*engine, &analytics);
  tarnwick::provideToQml(*engine, &state);
  tarnwick::provideToQml(*engine, &accountSwitcher);
  tarnwick::provideToQml(*engine, &startupConnection);
  tarnwick::provideToQml(*engine, &accountServices);
  tarnwick::provideToQml(*engine, &imageLoader);
  tarnwick::provideToQml(*engine, &attachmentFiles);
  tarnwick::provideToQml(*engine, &audioManager);
  tarnwick::provideToQml(*engine, &videoPictures);
  tarnwick::provideToQml(*engine, &relay);
  tarnwick::provideToQml(*engine, &historyServices);
  tarnwick::provideToQml(*engine, &navigation);
  tarnwick::provideToQml(*engine, &navigationCommands);
  tarnwick::provideToQml(*engine, &profiles);
  tarnwick::provideToQml(*engine, &messageContent);
  tarnwick::provideToQml(*engine, &repository);
  tarnwick::provideToQml(*engine, &updater);
  tarnwick::provideToQml(*engine, &mainWindow);
  tarnwick::provideToQml(*engine, &app);
  tarnwick::provideToQml(*engine, &settings);
  QObject::connect(engine.get(), &QQmlApplicationEngine::objectCreationFailed, &application,
                   [] { QCoreApplication::exit(1); }, Qt::QueuedConnection);
  // Nothing but the start-up action waits for the stored tokens, so the keychain is read once the
  // window is on screen: loading the Secret Service library and opening its session would otherwise
  // come before the first frame. The system may show its unlock prompt over the window then.
  tarnwick::logFirstFrame(*engine, [&accountSwitcher] { accountSwitcher.readStoredTokens(); },
                          std::chrono::milliseconds(200));
  engine->load(mainWindowView);
  const int result = QGuiApplication::exec();
  engine.reset();
  // Token writes still queued reach the keychain before the process ends.
  waitForKeychain(keychain, 10'000);
  return result;
}
