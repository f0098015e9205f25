#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <QEventLoop>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQmlExtensionPlugin>
#include <QTimer>
#include <QWindow>

#include "app/accounts/BrowserEngineSetup.h"
#include "app/accounts/SignInRestart.h"
#include "app/core/AppBuildInfo.h"
#include "app/core/AppLog.h"
#include "app/core/AppProfile.h"
#include "app/core/Keychain.h"
#include "app/history/AttachFileChooser.h"
#include "app/media/MediaModule.h"
#include "app/shell/AppObjects.h"
#include "app/shell/EngineSetup.h"
#include "app/shell/FreshStart.h"
#include "app/shell/ProfileLock.h"
#include "app/shell/SceneGraphChoice.h"
#include "app/shell/StartupWarmUp.h"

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

// Another start of this profile asked for the window: it comes back from the task bar and to the front.
void showWindowsInFront(const QQmlApplicationEngine& engine) {
  for (QObject* root : engine.rootObjects()) {
    auto* window = qobject_cast<QWindow*>(root);
    if (!window) continue;
    if (window->windowStates() & Qt::WindowMinimized) window->showNormal();
    else window->show();
    window->raise();
    window->requestActivate();
  }
}

int run(int argc, char** argv, bool restarted, bool& restart) {
  tarnwick::chooseSceneGraph();
  tarnwick::prepareBrowserEngine();
  tarnwick::preferDesktopPortalFileChooser();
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
  // One copy per profile: a second start shows the first one's window and ends.
  tarnwick::ProfileLock profileLock(profile.dataDir(), tarnwick::ProfileLock::shownName(profile));
  if (profileLock.outcome() != tarnwick::ProfileLock::Outcome::acquired) {
    const bool handedOver = profileLock.outcome() == tarnwick::ProfileLock::Outcome::handedOver;
    std::fprintf(handedOver ? stdout : stderr, "tarnwick: %s\n", qPrintable(profileLock.explanation()));
    return handedOver ? 0 : 1;
  }
  profile.applyAddresses();
  const tarnwick::StartupWarmUp warmUp;
  // The engine's own thread reads the main window's views while every object below is made (the
  // component, the engine's child, keeps what was read for the load further down). The engine is
  // destroyed before the objects its views use, after the event loop.
  tarnwick::configureQuickControls();
  auto engine = std::make_unique<QQmlApplicationEngine>();
  tarnwick::prepareEngine(*engine);
  new QQmlComponent(engine.get(), tarnwick::AppObjects::mainWindowView(), QQmlComponent::Asynchronous, engine.get());

  tarnwick::AppObjects objects(
      tarnwick::AppObjects::launchOf(profile, tarnwick::MediaModule::foldersFor(QCoreApplication::applicationDirPath())));
  QObject::connect(engine.get(), &QQmlApplicationEngine::objectCreationFailed, &application,
                   [] { QCoreApplication::exit(1); }, Qt::QueuedConnection);
  objects.showMainWindow(*engine);
  QObject::connect(&profileLock, &tarnwick::ProfileLock::raiseRequested, &application,
                   [&engine] { showWindowsInFront(*engine); });
  tarnwick::SignInRestart signInRestart(objects.accountSwitcher, restarted);
  QObject::connect(&signInRestart, &tarnwick::SignInRestart::restartWanted, &application, [] { QCoreApplication::quit(); },
                   Qt::QueuedConnection);
  const int result = QGuiApplication::exec();
  engine.reset();
  // Token writes still queued reach the keychain before the process ends.
  waitForKeychain(objects.keychain, 10'000);
  restart = signInRestart.wanted() && result == 0;
  return result;
}

}  // namespace

int main(int argc, char** argv) {
  // As given: the application object takes out of argv the arguments it reads itself.
  const std::vector<std::string> arguments(argv, argv + argc);
  const std::vector<int> inherited = tarnwick::openDescriptors();
  const bool restarted = qEnvironmentVariableIsSet(tarnwick::kStartedAfterSignInMark);
  qunsetenv(tarnwick::kStartedAfterSignInMark);
  bool restart = false;
  const int result = run(argc, argv, restarted, restart);
  // Every object is gone, the browser engine's context and helpers and the profile's lock with them.
  if (restart) tarnwick::startAfresh(arguments, inherited);
  return restart ? 1 : result;
}
