#pragma once

#include <QString>
#include <QStringList>
#include <QUuid>

#include "app/accounts/AccountSwitcher.h"
#include "app/core/Keychain.h"
#include "tests/support/EventLoop.h"

namespace tarnwick::test {

// A keychain scope of its own for one test, so tests running side by side on the one test keyring
// never see each other's items.
inline QString uniqueKeychainScope() {
  return QStringLiteral("app.tarnwick.Tarnwick.test-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
}

// Waits until the keychain has finished every job requested so far; whether it did in time.
inline bool waitForKeychain(const Keychain& keychain) {
  return waitUntil([&] { return !keychain.busy(); }, std::chrono::milliseconds(10000));
}

// A keychain whose mirror holds the account store's items, as main() prepares it before the first
// window.
class PreloadedKeychain : public Keychain {
 public:
  explicit PreloadedKeychain(const QString& scope = uniqueKeychainScope()) : Keychain(scope) {
    bool loaded = false;
    preload({AccountSwitcher::tokenKeychainKey, AccountSwitcher::legacyTokenKeychainKey}, [&] { loaded = true; });
    waitUntil([&] { return loaded; }, std::chrono::milliseconds(10000));
  }
};

}  // namespace tarnwick::test
