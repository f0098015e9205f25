#pragma once

#include <functional>
#include <optional>

#include <QObject>

namespace tarnwick {

// Asks the Secret Service over the session bus whether its default collection (where the keychain
// items live) is locked. `done` runs on the caller's thread with true or false, or with nothing when
// the service cannot be asked (not running, no default collection, no answer within two seconds). It
// is not called once `context` is gone.
void askDefaultCollectionLocked(QObject* context, std::function<void(std::optional<bool> locked)> done);

}  // namespace tarnwick
