#include <cstdio>

#include <QQmlExtensionPlugin>
#include <QTemporaryDir>

#include "app/shell/SceneGraphChoice.h"
#include "tests/support/AppTestRun.h"

Q_IMPORT_QML_PLUGIN(TarnwickPlugin)

// The tests of the real window: the application's windows on the X display that
// scripts/lib/test-display made for this run, drawn with the renderer the application chooses on
// that display (a renderer named in the environment is kept, as the application keeps it), with the
// profiles' settings, caches and data in folders of this run's own.
int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("DISPLAY")) {
    std::fprintf(stderr, "the real-window tests need an X display: run them with scripts/lib/test-display run\n");
    return 1;
  }
  qputenv("QT_QPA_PLATFORM", "xcb");
  tarnwick::chooseSceneGraph();
  const QTemporaryDir home;
  if (!home.isValid()) return 1;
  qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")).toLocal8Bit());
  qputenv("XDG_CACHE_HOME", home.filePath(QStringLiteral("cache")).toLocal8Bit());
  qputenv("XDG_DATA_HOME", home.filePath(QStringLiteral("data")).toLocal8Bit());
  return tarnwick::test::runAppTests(argc, argv, QStringLiteral("tarnwick-window-tests"));
}
