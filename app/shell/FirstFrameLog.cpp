#include "app/shell/FirstFrameLog.h"

#include <memory>
#include <utility>

#include <QQuickWindow>
#include <QTimer>

#include "app/shell/AppLog.h"

namespace tarnwick {

namespace {

const AppLogger log("MainApp");

}  // namespace

void logFirstFrame(QQmlApplicationEngine& engine, std::function<void()> then, std::chrono::milliseconds latest) {
  auto pending = std::make_shared<std::function<void()>>(std::move(then));
  const auto runOnce = [pending] {
    if (const auto work = std::exchange(*pending, {})) work();
  };
  auto connection = std::make_shared<QMetaObject::Connection>();
  *connection = QObject::connect(&engine, &QQmlApplicationEngine::objectCreated, &engine,
                                 [connection, runOnce, latest](QObject* object) {
                                   auto* window = qobject_cast<QQuickWindow*>(object);
                                   if (!window) return;
                                   QObject::disconnect(*connection);
                                   QTimer::singleShot(latest, window, runOnce);
                                   auto swapped = std::make_shared<QMetaObject::Connection>();
                                   *swapped = QObject::connect(window, &QQuickWindow::frameSwapped, window,
                                                               [swapped, window, runOnce] {
                                                                 QObject::disconnect(*swapped);
                                                                 log.info("First frame shown",
                                                                          {{"window", window->title().toStdString()}});
                                                                 runOnce();
                                                               });
                                 });
}

}  // namespace tarnwick
