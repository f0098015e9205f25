#include "app/shell/AppObjects.h"

#include <chrono>

#include <QQmlApplicationEngine>
#include <QStandardPaths>

#include "app/core/AppBuildInfo.h"
#include "app/core/QmlServices.h"
#include "app/media/MediaQueuePlayer.h"
#include "app/settings/CrashSteps.h"
#include "app/shell/FirstFrameLog.h"
#include "app/shell/TemporaryCleanup.h"

namespace tarnwick {

AppObjects::AppObjects(const AppProfile& launchedProfile, const QStringList& mediaModuleFolders)
    : profile(launchedProfile),
      preferences(profile.settingsFile()),
      theme(preferences),
      repository(gitHub),
      updater(repository, QString::fromLatin1(build::version)),
      appDelegate(profile, preferences, analyticsClient),
      imageLoader(launched(appDelegate)),
      attachmentFiles(imageLoader.network(), privateTemporaryFolder(profile),
                      QStandardPaths::writableLocation(QStandardPaths::DownloadLocation)),
      mediaModule(mediaModuleFolders),
      audioManager(std::make_unique<MediaQueuePlayer>(attachmentFiles, mediaModule)),
      // The application's texts exist in English only.
      analytics(analyticsClient, QStringLiteral("en")),
      keychain(profile.bundleId()),
      accountSwitcher(keychain, preferences),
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
      speech(mediaModule),
      settings(gateway, state, preferences, analytics, analyticsClient, speech, CrashSteps::ofThisProcess(preferences)) {
  // Before anything is shown, the scheme follows the one the desktop asks for.
  theme.followDesktop(desktopAppearance);
}

QNetworkDiskCache* AppObjects::launched(AppDelegate& delegate) {
  delegate.applicationDidFinishLaunching();
  return delegate.takeURLCache().release();
}

void AppObjects::showMainWindow(QQmlApplicationEngine& engine) {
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
  provideToQml(engine, &profiles);
  provideToQml(engine, &messageContent);
  provideToQml(engine, &repository);
  provideToQml(engine, &updater);
  provideToQml(engine, &mainWindow);
  provideToQml(engine, &app);
  provideToQml(engine, &settings);
  logFirstFrame(engine, [this] { accountSwitcher.readStoredTokens(); }, std::chrono::milliseconds(200));
  engine.load(mainWindowView());
}

}  // namespace tarnwick
