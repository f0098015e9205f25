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
#if defined(__SANITIZE_ADDRESS__)
// The browser engine's own code frees some objects through a base of another size; the check cannot be
// limited to that library, so it is off for the application's tests (the library tests keep it).
// Qt and the libraries below it keep memory in caches of their own until the process ends
// (tests/support/leak-suppressions.txt names them by library): an allocation keeps three frames, so
// that those names match only where the library itself allocated, and a leak of this project's
// objects, even one made in a slot that Qt called, is still reported.
extern "C" const char* __asan_default_options() { return "new_delete_type_mismatch=0:malloc_context_size=3"; }
#endif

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
