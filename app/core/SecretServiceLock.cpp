/*
 * Asks over D-Bus for one property of the default collection and turns the reply into true, false
 * or nothing. The call is asynchronous: the function returns at once, and a watcher hands the
 * outcome to the callback later.
 */
#include "app/core/SecretServiceLock.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>

namespace tarnwick {

namespace {

constexpr int kAnswerTimeoutMs = 2000;

}  // namespace

void askDefaultCollectionLocked(QObject* context, std::function<void(std::optional<bool>)> done) {
  QDBusMessage message = QDBusMessage::createMethodCall(
      QStringLiteral("org.freedesktop.secrets"), QStringLiteral("/org/freedesktop/secrets/aliases/default"),
      QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
  message << QStringLiteral("org.freedesktop.Secret.Collection") << QStringLiteral("Locked");
  // Never start a service only to ask it: a Secret Service that is not running has no locked collection.
  message.setAutoStartService(false);
  auto* watcher =
      new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(message, kAnswerTimeoutMs), context);
  // The context is both the watcher's parent and the connection's receiver, so destroying it
  // deletes the pending watcher and drops the callback with it.
  QObject::connect(watcher, &QDBusPendingCallWatcher::finished, context,
                   [watcher, done = std::move(done)] {
                     watcher->deleteLater();
                     const QDBusPendingReply<QDBusVariant> reply = *watcher;
                     if (reply.isError()) {
                       done(std::nullopt);
                       return;
                     }
                     // The property arrives wrapped in a variant. Its type is checked first
                     // because toBool would turn a number or string into a plausible answer.
                     const QVariant locked = reply.value().variant();
                     if (locked.metaType().id() != QMetaType::Bool) {
                       done(std::nullopt);
                       return;
                     }
                     done(locked.toBool());
                   });
}

}  // namespace tarnwick
