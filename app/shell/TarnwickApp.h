#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include "app/core/QmlServices.h"

namespace ambrell {
class DiscordGateway;
}

namespace tarnwick {

// The application object as the main window (Main.qml) sees it. On Linux no dock brings a closed
// window back, so closing the main window quits the application, as the menu's "Quit" does; on the
// way out the session ends with a normal closure (1000), so the service does not wait for it to resume.
class TarnwickApp : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON

 public:
  explicit TarnwickApp(ambrell::DiscordGateway& gateway, QObject* parent = nullptr);

  static TarnwickApp* create(QQmlEngine* engine, QJSEngine*) { return providedInstance<TarnwickApp>(engine); }

  // Ends the session and asks the event loop to end (`quitRequested`, then the application quits).
  Q_INVOKABLE void quit();

 Q_SIGNALS:
  void quitRequested();

 private:
  ambrell::DiscordGateway& gateway_;
};

}  // namespace tarnwick
