#include "app/shell/FirstFrameLog.h"

#include <QQuickWindow>

#include "app/shell/AppLog.h"

namespace tarnwick {

namespace {

const AppLogger log("MainApp");

}  // namespace

void logFirstFrame(QQmlApplicationEngine& engine) {
  auto connection = std::make_shared<QMetaObject::Connection>();
  *connection = QObject::connect(&engine, &QQmlApplicationEngine::objectCreated, &engine, [connection](QObject* object) {
    auto* window = qobject_cast<QQuickWindow*>(object);
    if (!window) return;
    QObject::disconnect(*connection);
    auto swapped = std::make_shared<QMetaObject::Connection>();
    *swapped = QObject::connect(window, &QQuickWindow::frameSwapped, window, [swapped, window] {
      QObject::disconnect(*swapped);
      log.info("First frame shown", {{"window", window->title().toStdString()}});
    });
  });
}

}  // namespace tarnwick
