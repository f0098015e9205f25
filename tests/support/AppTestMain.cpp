#include <cstring>

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QQmlExtensionPlugin>
#include <QQuickWindow>
#include <QStandardPaths>
#include <QString>

#include <gtest/gtest.h>

#include "app/accounts/BrowserEngineSetup.h"
#include "app/shell/EngineSetup.h"
#include "tests/support/QmlWarnings.h"

Q_IMPORT_QML_PLUGIN(TarnwickPlugin)

namespace {

class DeferredDeletions : public ::testing::EmptyTestEventListener {
  void OnTestEnd(const ::testing::TestInfo&) override { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
};

}  // namespace

// The application's tests run inside a GUI application without a display: offscreen windows drawn by
// the software renderer, settings and caches in Qt's test locations. A QML warning fails the test in
// which it happens (tarnwick::test::QmlWarnings).
int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
  QStandardPaths::setTestModeEnabled(true);
  tarnwick::prepareBrowserEngine();
  QGuiApplication application(argc, argv);
  QGuiApplication::setApplicationName(QStringLiteral("tarnwick-tests"));
  tarnwick::configureQuickControls();
  tarnwick::test::QmlWarnings::install();
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::UnitTest::GetInstance()->listeners().Append(new DeferredDeletions);
  const int result = RUN_ALL_TESTS();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  return result;
}
