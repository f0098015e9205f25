#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include "app/core/QmlServices.h"
#include "app/shell/UpdaterController.h"

namespace tarnwick {

class ReleaseSource;

// The update-check model, one per process: it owns the updater controller, starts it when made, and
// republishes whether a check may start now (the controller's flag, taken at once and after every
// change). The "Check for Updates…" menu item and the about page start checks through
// `updaterController`.
class UpdaterViewModel : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
  Q_PROPERTY(tarnwick::UpdaterController* updaterController READ updaterController CONSTANT)
  Q_PROPERTY(bool canCheckForUpdates READ canCheckForUpdates NOTIFY canCheckForUpdatesChanged)

 public:
  UpdaterViewModel(ReleaseSource& releases, QString runningVersion, QObject* parent = nullptr);

  static UpdaterViewModel* create(QQmlEngine* engine, QJSEngine*) { return providedInstance<UpdaterViewModel>(engine); }

  UpdaterController* updaterController() { return &updaterController_; }
  bool canCheckForUpdates() const { return canCheckForUpdates_; }

 Q_SIGNALS:
  void canCheckForUpdatesChanged();

 private:
  void follow(bool canCheck);

  UpdaterController updaterController_;
  bool canCheckForUpdates_ = false;
};

}  // namespace tarnwick
