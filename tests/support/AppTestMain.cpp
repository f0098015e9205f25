#include <QQmlExtensionPlugin>
#include <QQuickWindow>
#include <QStandardPaths>

#include "tests/support/AppTestRun.h"

Q_IMPORT_QML_PLUGIN(TarnwickPlugin)

// The application's tests run inside a GUI application without a display: offscreen windows drawn by
// the software renderer, settings and caches in Qt's test locations.
int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
  QStandardPaths::setTestModeEnabled(true);
  return tarnwick::test::runAppTests(argc, argv, QStringLiteral("tarnwick-tests"));
}
