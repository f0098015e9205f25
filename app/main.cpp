#include <cstdio>

#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQmlExtensionPlugin>
#include <QUrl>

#include "app/onboarding/GitHubAPI.h"
#include "app/onboarding/ProjectRepository.h"
#include "app/shell/AppBuildInfo.h"
#include "app/shell/AppLog.h"
#include "app/shell/AppProfile.h"
#include "app/shell/EngineSetup.h"
#include "app/shell/IconMap.h"
#include "app/shell/Localizer.h"
#include "app/shell/Preferences.h"
#include "app/shell/QmlServices.h"
#include "app/shell/Theme.h"
#include "app/shell/UpdaterViewModel.h"

Q_IMPORT_QML_PLUGIN(TarnwickPlugin)

int main(int argc, char** argv) {
  // The login page's browser engine needs contexts shared between threads, set before the
  // application object exists; it is loaded only while the login screen is shown.
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  QGuiApplication application(argc, argv);
  QGuiApplication::setApplicationName(QStringLiteral("tarnwick"));
  QGuiApplication::setApplicationDisplayName(QString::fromLatin1(tarnwick::build::appName));
  QGuiApplication::setApplicationVersion(QString::fromLatin1(tarnwick::build::version));

  const auto parsed = tarnwick::AppProfile::fromArguments(QGuiApplication::arguments());
  if (const auto* error = std::get_if<QString>(&parsed)) {
    std::fprintf(stderr, "tarnwick: %s\nusage: tarnwick [--profile NAME [--base-url URL] [--gateway URL] [--cdn URL]]\n",
                 qPrintable(*error));
    return 2;
  }
  const auto& profile = std::get<tarnwick::AppProfile>(parsed);
  tarnwick::installQtMessageBridge();
  profile.applyAddresses();

  tarnwick::Preferences preferences(profile.settingsFile());
  tarnwick::Localizer localizer;
  tarnwick::Theme theme(preferences);
  tarnwick::GitHubAPI gitHub;
  tarnwick::ProjectRepository repository(gitHub);
  tarnwick::UpdaterViewModel updater(repository, QString::fromLatin1(tarnwick::build::version));

  tarnwick::configureQuickControls();
  QQmlApplicationEngine engine;
  tarnwick::prepareEngine(engine);
  tarnwick::provideToQml(engine, &preferences);
  tarnwick::provideToQml(engine, &localizer);
  tarnwick::provideToQml(engine, &theme);
  tarnwick::provideToQml(engine, &repository);
  tarnwick::provideToQml(engine, &updater);
  QObject::connect(&engine, &QQmlApplicationEngine::objectCreationFailed, &application,
                   [] { QCoreApplication::exit(1); }, Qt::QueuedConnection);
  engine.load(QUrl(QStringLiteral("qrc:/qt/qml/Tarnwick/shell/Main.qml")));
  return QGuiApplication::exec();
}
