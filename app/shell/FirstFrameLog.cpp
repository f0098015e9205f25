/*
 * Waits in two stages, first for the engine to create a window, then for that window's first frame
 * or the time limit. Both endings share one runOnce, and whichever comes first uses up the work.
 */
#include "app/shell/FirstFrameLog.h"

#include <memory>
#include <utility>

#include <QQuickWindow>
#include <QTimer>

#include "app/core/AppLog.h"

namespace tarnwick {

namespace {

const AppLogger log("MainApp");

// Logs the window's first frame and then runs `runOnce`; runs it `latest` from now if no frame came.
void followFirstFrame(QQuickWindow* window, const std::function<void()>& runOnce, std::chrono::milliseconds latest) {
  // The window is the timer's context, so destroying it cancels the call.
  QTimer::singleShot(latest, window, runOnce);
  // The connection is shared with its own handler, which needs it to disconnect after the first of
  // many frames.
  auto swapped = std::make_shared<QMetaObject::Connection>();
  *swapped = QObject::connect(window, &QQuickWindow::frameSwapped, window, [swapped, window, runOnce] {
    QObject::disconnect(*swapped);
    log.info("First frame shown", {{"window", window->title().toStdString()}});
    runOnce();
  });
}

}  // namespace

void logFirstFrame(QQmlApplicationEngine& engine, std::function<void()> then, std::chrono::milliseconds latest) {
  auto pending = std::make_shared<std::function<void()>>(std::move(then));
  const std::function<void()> runOnce = [pending] {
    // The work is taken out before it is called, so a later or nested call finds an empty function
    // and does nothing.
    if (const auto work = std::exchange(*pending, {})) work();
  };
  auto created = std::make_shared<QMetaObject::Connection>();
  *created = QObject::connect(&engine, &QQmlApplicationEngine::objectCreated, &engine,
                              [created, runOnce, latest](QObject* object) {
                                auto* window = qobject_cast<QQuickWindow*>(object);
                                // Null after a failed load, or an object that is no window: keep
                                // listening for the next one.
                                if (!window) return;
                                QObject::disconnect(*created);
                                followFirstFrame(window, runOnce, latest);
                              });
}

}  // namespace tarnwick
