/*
 * Owns the update controller and mirrors its readiness flag, signalling only real changes.
 */
#include "app/shell/UpdaterViewModel.h"

namespace tarnwick {

UpdaterViewModel::UpdaterViewModel(ReleaseSource& releases, QString runningVersion, QObject* parent)
    : QObject(parent), updaterController_(releases, std::move(runningVersion)) {
  updaterController_.startUpdater();
  connect(&updaterController_, &UpdaterController::canCheckForUpdatesChanged, this,
          [this] { follow(updaterController_.canCheckForUpdates()); });
  // The controller was started before the connection existed, so its first signal went unheard;
  // this call picks up that state.
  follow(updaterController_.canCheckForUpdates());
}

void UpdaterViewModel::follow(bool canCheck) {
  if (canCheckForUpdates_ == canCheck) return;
  canCheckForUpdates_ = canCheck;
  Q_EMIT canCheckForUpdatesChanged();
}

}  // namespace tarnwick
