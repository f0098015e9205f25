/*
 * Runs the registered scenes, or those named after the folder, one after another. Each gets a
 * context of its own with new test services, and the contexts' failure counts add up to the exit
 * code: 0 for none, 1 for some. A missing folder argument ends the run with 2 before a scene
 * starts.
 */
#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QLocale>
#include <QQmlExtensionPlugin>
#include <QQuickWindow>
#include <QStandardPaths>
#include <QTextStream>

#include "app/accounts/BrowserEngineSetup.h"
#include "app/shell/EngineSetup.h"
#include "tests/screenshots/Scene.h"

Q_IMPORT_QML_PLUGIN(TarnwickPlugin)

// Draws the application's screens offscreen into PNG files, one pair (light, dark) per picture:
//   tarnwick-screenshots DIR [SCENE...]
int main(int argc, char** argv) {
  // Qt reads this variable while the application object is constructed, so setting it later would
  // have no effect.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
  QStandardPaths::setTestModeEnabled(true);
  tarnwick::prepareBrowserEngine();
  QGuiApplication application(argc, argv);
  QGuiApplication::setApplicationName(QStringLiteral("tarnwick-screenshots"));
  tarnwick::configureQuickControls();
  // Pictures look the same on every machine: dates and numbers in one locale.
  QLocale::setDefault(QLocale(QStringLiteral("en_US")));

  QTextStream out(stdout);
  const QStringList arguments = QCoreApplication::arguments();
  if (arguments.size() < 2) {
    out << "usage: tarnwick-screenshots DIR [SCENE...]\n";
    return 2;
  }
  const QString folder = arguments[1];
  QDir().mkpath(folder);
  const QStringList wanted = arguments.mid(2);

  int failures = 0;
  for (const auto& scene : tarnwick::screenshots::registeredScenes()) {
    // With no names given each scene runs; otherwise a name must match exactly, including case.
    if (!wanted.isEmpty() && !wanted.contains(scene.name)) continue;
    tarnwick::screenshots::SceneContext context(folder, scene.name);
    scene.run(context);
    failures += context.failures();
    out << scene.name << (context.failures() ? ": failed\n" : ": done\n");
    out.flush();
  }
  return failures == 0 ? 0 : 1;
}
