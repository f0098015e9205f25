/*
 * Builds the object graph from a Setup, hands it to a QML engine and loads the main window. A
 * launch goes through launchOf(), the constructor and showMainWindow(); other callers can fill in
 * a Setup themselves. Part of the launch's process-wide work happens inside construction, through
 * urlCacheOf(), so the order of the members decides when it runs.
 */
#include "app/shell/AppObjects.h"

#include <chrono>

#include <QQmlApplicationEngine>
#include <QStandardPaths>

#include "app/core/AppBuildInfo.h"
#include "app/core/QmlServices.h"
#include "app/media/MediaQueuePlayer.h"
#include "app/shell/FirstFrameLog.h"
#include "app/shell/TemporaryCleanup.h"

namespace tarnwick {

// The cache, analytics client, speech backend and crash steps stay unset, which the constructor
// takes as a request for the launch's own.
AppObjects::Setup AppObjects::launchOf(const AppProfile& profile, const QStringList& mediaModuleFolders) {
  Setup setup;
  setup.preferencesFile = profile.settingsFile();
  setup.keychainScope = profile.bundleId();
  setup.temporaryFolder = privateTemporaryFolder(profile);
  setup.downloadsFolder = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
  setup.mediaModuleFolders = mediaModuleFolders;
  setup.launched = profile;
  return setup;
}

// Members are made in the order the header declares them, whatever the order of this list, and
// destroyed in reverse. The profile is moved out of the set-up first, so later steps ask
// launchedProfile, not setup.launched. An optional that a helper fills during construction must be
// declared before the member whose initialiser calls that helper: appDelegate before imageLoader,
// moduleSpeech_ before speechBackend. Otherwise the helper would write into an object not yet
// constructed.
AppObjects::AppObjects(Setup setup)
    : launchedProfile(std::move(setup.launched)),
      preferences(setup.preferencesFile),
      theme(preferences),
      gitHub(setup.sourceHosting),
      repository(gitHub),
      updater(repository, QString::fromLatin1(build::version)),
      analyticsClient(setup.analyticsClient ? *setup.analyticsClient : offlineAnalytics_),
      imageLoader(urlCacheOf(setup)),
      attachmentFiles(imageLoader.network(), setup.temporaryFolder, setup.downloadsFolder),
      mediaModule(setup.mediaModuleFolders),
      audioManager(std::make_unique<MediaQueuePlayer>(attachmentFiles, mediaModule)),
      videoPictures(mediaModule),
      // The application's texts exist in English only.
      analytics(analyticsClient, QStringLiteral("en")),
      keychain(setup.keychainScope),
      accountSwitcher(keychain, preferences),
      gateway(std::nullopt, std::move(setup.sockets)),
      startupConnection(gateway, restAPI, state, accountSwitcher),
      relay(gateway),
      accountServices(state, gateway, relay.session(), restAPI, accountSwitcher, analytics, preferences),
      channelMessaging(restAPI),
      historyServices(channelMessaging, analytics),
      navigation(state, gateway, relay, preferences, localizer, timers, analytics,
                 NavigationServices::restInviteLookup(restAPI)),
      navigationCommands(state, preferences),
      profileFetcher(restAPI),
      profileSession(gateway),
      profiles(profileFetcher, profileSession, preferences, analytics),
      messageDeletion(restAPI),
      stickerLookup(restAPI),
      messageContent(messageDeletion, stickerLookup, analytics, imageLoader),
      mainWindow(gateway, relay, restAPI, state, accountSwitcher, preferences, repository, timers),
      app(gateway),
      speechBackend(speechOf(setup)),
      settings(gateway, state, preferences, analytics, analyticsClient, speechBackend,
               setup.crashSteps ? *std::move(setup.crashSteps) : CrashSteps::ofThisProcess(preferences)) {
  // Before anything is shown, a launch's scheme follows the one the desktop asks for.
  if (launchedProfile) theme.followDesktop(desktopAppearance.emplace());
}

AppObjects::~AppObjects() = default;

// Called while imageLoader is initialised: the preferences and the analytics client already exist,
// and attachmentFiles does not, so old temporary files are cleared before it is given the folder.
// The raw pointer carries ownership to the caller.
QNetworkDiskCache* AppObjects::urlCacheOf(Setup& setup) {
  // A set-up without a cache gives null here.
  if (!launchedProfile) return setup.urlCache.release();
  appDelegate.emplace(*launchedProfile, preferences, analyticsClient);
  appDelegate->applicationDidFinishLaunching();
  return appDelegate->takeURLCache().release();
}

// The fallback lives in moduleSpeech_, so the returned reference holds as long as this object
// does.
SpeechBackend& AppObjects::speechOf(const Setup& setup) {
  if (setup.speech) return *setup.speech;
  return moduleSpeech_.emplace(mediaModule);
}

// The engine receives pointers to members, so this object must outlive the views that use them.
// The gateway, REST client and keychain are not provided themselves; views reach them through the
// services built over them.
void AppObjects::provide(QQmlEngine& engine) {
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
  provideToQml(engine, &videoPictures);
  provideToQml(engine, &relay);
  provideToQml(engine, &historyServices);
  provideToQml(engine, &navigation);
  provideToQml(engine, &navigationCommands);
  provideToQml(engine, &profiles);
  provideToQml(engine, &messageContent);
  provideToQml(engine, &repository);
  provideToQml(engine, &updater);
  provideToQml(engine, &mainWindow);
  provideToQml(engine, &app);
  provideToQml(engine, &settings);
}

void AppObjects::showMainWindow(QQmlApplicationEngine& engine) {
  // Must come before load(), since the views look up their singletons as they are created.
  provide(engine);
  // Connected before load(), or the window's creation could go unnoticed and the tokens stay
  // unread. Without a frame they are read 200 ms after the window is made.
  logFirstFrame(engine, [this] { accountSwitcher.readStoredTokens(); }, std::chrono::milliseconds(200));
  engine.load(mainWindowView());
}

}  // namespace tarnwick
