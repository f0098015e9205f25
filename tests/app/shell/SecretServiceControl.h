/*
 * Drives the session's keyring with blocking D-Bus calls and keeps no state of its own. Locking
 * and unlocking first resolve the default collection, then send the request, then read the Locked
 * property back, because a reply alone does not prove that the state changed. Failures are not
 * reported as such: they come back as nullopt, false or an empty result, so a caller cannot tell a
 * missing service from a missing collection.
 */
#pragma once

#include <optional>
#include <vector>

#include <QByteArray>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QMap>
#include <QString>

namespace tarnwick::test {

// The test keyring through the Secret Service's own D-Bus interface: what a desktop does when the user
// locks or unlocks the keyring, and what the keychain items look like to other programs.
class SecretServiceControl {
 public:
  using Attributes = QMap<QString, QString>;

  static std::optional<QString> defaultCollection() {
    QDBusMessage reply = call(service(QStringLiteral("ReadAlias")) << QStringLiteral("default"));
    if (reply.type() != QDBusMessage::ReplyMessage) return std::nullopt;
    const QString path = qdbus_cast<QDBusObjectPath>(reply.arguments().value(0)).path();
    // The service answers "/" when the alias points to no collection; that is not an object to
    // send calls to.
    if (path == QLatin1String("/")) return std::nullopt;
    return path;
  }

  static bool lockDefaultCollection() {
    const auto collection = defaultCollection();
    if (!collection) return false;
    QDBusMessage message = service(QStringLiteral("Lock"));
    message << QVariant::fromValue(QList<QDBusObjectPath>{QDBusObjectPath(*collection)});
    // The service may answer Lock with a prompt still to be confirmed, so the state is read back.
    // An unreadable state (nullopt) does not equal true and counts as failure.
    return call(message).type() == QDBusMessage::ReplyMessage && isLocked() == true;
  }

  // Unlocks with the keyring's password, without the prompt a desktop would show.
  static bool unlockDefaultCollection(const QString& password) {
    const auto collection = defaultCollection();
    if (!collection) return false;
    QDBusMessage open = service(QStringLiteral("OpenSession"));
    open << QStringLiteral("plain") << QVariant::fromValue(QDBusVariant(QString()));
    const QDBusMessage opened = call(open);
    // The reply holds the algorithm's output first and the session's path second, hence the check
    // for two arguments before at(1).
    if (opened.type() != QDBusMessage::ReplyMessage || opened.arguments().size() < 2) return false;
    const QDBusObjectPath session = qdbus_cast<QDBusObjectPath>(opened.arguments().at(1));

    // The interface's secret structure: session, parameters, value, content type. The order and
    // types make up the D-Bus signature, so the password must go in as bytes, not as a string.
    QDBusArgument secret;
    secret.beginStructure();
    secret << session << QByteArray() << password.toUtf8() << QStringLiteral("text/plain");
    secret.endStructure();
    // A private interface of GNOME Keyring; with another secret service the call gets an error and
    // the method returns false.
    QDBusMessage unlock = QDBusMessage::createMethodCall(
        busName(), QStringLiteral("/org/freedesktop/secrets"),
        QStringLiteral("org.gnome.keyring.InternalUnsupportedGuiltRiddenInterface"), QStringLiteral("UnlockWithMasterPassword"));
    unlock << QVariant::fromValue(QDBusObjectPath(*collection)) << QVariant::fromValue(secret);
    // Keep the comparison with false: `!isLocked()` would test whether the optional is empty, not
    // whether the collection is unlocked.
    return call(unlock).type() == QDBusMessage::ReplyMessage && isLocked() == false;
  }

  static std::optional<bool> isLocked() {
    const auto collection = defaultCollection();
    if (!collection) return std::nullopt;
    QDBusMessage get = QDBusMessage::createMethodCall(busName(), *collection, QStringLiteral("org.freedesktop.DBus.Properties"),
                                                      QStringLiteral("Get"));
    get << QStringLiteral("org.freedesktop.Secret.Collection") << QStringLiteral("Locked");
    const QDBusMessage reply = call(get);
    if (reply.type() != QDBusMessage::ReplyMessage) return std::nullopt;
    // Properties.Get wraps its result in a variant, which has to be unwrapped before the
    // conversion to bool.
    return qdbus_cast<QDBusVariant>(reply.arguments().value(0)).variant().toBool();
  }

  // The object paths of the items whose attributes include `attributes` (unlocked collections only).
  static std::vector<QString> findItems(const Attributes& attributes) {
    QDBusMessage search = service(QStringLiteral("SearchItems"));
    search << QVariant::fromValue(attributes);
    const QDBusMessage reply = call(search);
    std::vector<QString> paths;
    if (reply.type() != QDBusMessage::ReplyMessage) return paths;
    // SearchItems answers with two lists, unlocked items and then locked ones; only the first is
    // read. An empty result can therefore also mean that the keyring is locked.
    for (const QDBusObjectPath& path : qdbus_cast<QList<QDBusObjectPath>>(reply.arguments().value(0))) paths.push_back(path.path());
    return paths;
  }

  // Takes an object path as findItems returns it. An empty map means either no attributes or a
  // failed call.
  static Attributes itemAttributes(const QString& item) {
    QDBusMessage get = QDBusMessage::createMethodCall(busName(), item, QStringLiteral("org.freedesktop.DBus.Properties"),
                                                      QStringLiteral("Get"));
    get << QStringLiteral("org.freedesktop.Secret.Item") << QStringLiteral("Attributes");
    const QDBusMessage reply = call(get);
    if (reply.type() != QDBusMessage::ReplyMessage) return {};
    return qdbus_cast<Attributes>(qdbus_cast<QDBusVariant>(reply.arguments().value(0)).variant());
  }

 private:
  static QString busName() { return QStringLiteral("org.freedesktop.secrets"); }
  static QDBusMessage service(const QString& method) {
    return QDBusMessage::createMethodCall(busName(), QStringLiteral("/org/freedesktop/secrets"),
                                          QStringLiteral("org.freedesktop.Secret.Service"), method);
  }
  static QDBusMessage call(const QDBusMessage& message) {
    // Qt can marshal the map only after its type is registered. Doing it here, before each send,
    // spares callers a setup step, and repeating it does no harm.
    qDBusRegisterMetaType<Attributes>();
    // Waits up to five seconds without running the event loop. A timeout comes back as an error
    // message, which is why callers check the reply's type.
    return QDBusConnection::sessionBus().call(message, QDBus::Block, 5000);
  }
};

}  // namespace tarnwick::test
