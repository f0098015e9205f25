/*
 * Keeps the desktop's colour scheme current from two sources: one asynchronous reading, and the
 * portal's change signal. Both pass their value through schemeFor() and setColorScheme(), which
 * emits only on a real change. changeSeen_ settles the race between them in favour of the signal,
 * and setAnswered() reports once that the first reading is over, whatever its result.
 */
#include "app/core/DesktopAppearance.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

#include "app/core/AppLog.h"

namespace tarnwick {

namespace {

const AppLogger log("DesktopAppearance");

const QString portalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString portalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString settingsInterface = QStringLiteral("org.freedesktop.portal.Settings");
const QString appearanceNamespace = QStringLiteral("org.freedesktop.appearance");
const QString colorSchemeKey = QStringLiteral("color-scheme");

// The portal may have to be started first; the answer is awaited without blocking anything.
constexpr int kAnswerTimeoutMs = 5000;

}  // namespace

DesktopAppearance::DesktopAppearance(QDBusConnection bus, QObject* parent) : QObject(parent) {
  if (!bus.isConnected()) {
    log.info("No session bus: the desktop's colour scheme is not known");
    // This happens inside the constructor, before anyone can connect to answeredChanged(), so a
    // caller has to check answered() as well as listen.
    setAnswered();
    return;
  }
  // The bus finds the slot's parameter types by name, and Qt registers this one's name only on demand.
  qRegisterMetaType<QDBusVariant>();
  // Subscribed before the reading, so that no change falls between the two.
  if (!bus.connect(portalService, portalPath, settingsInterface, QStringLiteral("SettingChanged"), this,
                   SLOT(settingChanged(QString, QString, QDBusVariant))))
    log.warning("Could not follow the desktop portal's settings");
  read(bus);
}

DesktopAppearance::ColorScheme DesktopAppearance::schemeFor(const QVariant& value) {
  QVariant inner = value;
  // Removes one more wrapping if there is one: a variant holding a variant holding 1u becomes 1u,
  // which is dark.
  if (inner.metaType() == QMetaType::fromType<QDBusVariant>()) inner = inner.value<QDBusVariant>().variant();
  // The type must match exactly: a signed 1 or the text "1" counts as no preference.
  if (inner.metaType().id() != QMetaType::UInt) return ColorScheme::noPreference;
  switch (inner.toUInt()) {
    case 1: return ColorScheme::dark;
    case 2: return ColorScheme::light;
    default: return ColorScheme::noPreference;
  }
}

void DesktopAppearance::read(QDBusConnection& bus) {
  QDBusMessage message =
      QDBusMessage::createMethodCall(portalService, portalPath, settingsInterface, QStringLiteral("Read"));
  message << appearanceNamespace << colorSchemeKey;
  // Owned by this object, so a call still pending at destruction goes with it and the lambda never
  // runs on a dead object.
  auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(message, kAnswerTimeoutMs), this);
  connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, watcher] {
    watcher->deleteLater();
    const QDBusPendingReply<QDBusVariant> reply = *watcher;
    if (reply.isError()) {
      log.info("The desktop portal gave no colour scheme", {{"error", reply.error().name().toStdString()}});
    } else if (!changeSeen_) {
      setColorScheme(schemeFor(reply.value().variant()));
    }
    // Runs after the scheme is set, so a listener to answeredChanged() already reads the final
    // value. An error ends the wait too.
    setAnswered();
  });
}

void DesktopAppearance::settingChanged(const QString& settingNamespace, const QString& key, const QDBusVariant& value) {
  if (settingNamespace != appearanceNamespace || key != colorSchemeKey) return;
  // Set even if the scheme stays the same, since the pending reading is older either way.
  changeSeen_ = true;
  setColorScheme(schemeFor(value.variant()));
}

void DesktopAppearance::setColorScheme(ColorScheme scheme) {
  if (scheme == colorScheme_) return;
  colorScheme_ = scheme;
  Q_EMIT colorSchemeChanged();
}

void DesktopAppearance::setAnswered() {
  if (answered_) return;
  answered_ = true;
  Q_EMIT answeredChanged();
}

}  // namespace tarnwick
