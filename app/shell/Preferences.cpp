/*
 * Stores settings in an INI file and lays a table of defaults beneath them. Reads go through
 * value(), which falls back to the table; setValue(), remove() and removeWithPrefix() change the
 * file, sync it and only then call announce(), so a listener that reads back finds the new state.
 */
#include "app/shell/Preferences.h"

#include <QHash>

namespace tarnwick {

namespace {

// The one table of defaults. A key without an entry has no default (absent until stored).
const QHash<QString, QVariant>& defaults() {
  // The type of an entry counts as much as its value, since value() converts stored text to it.
  static const QHash<QString, QVariant> table = {
      {QStringLiteral("theme"), QStringLiteral("system")},
      {QStringLiteral("nsfwShown"), true},
      {QStringLiteral("stickerAlwaysAnim"), true},
      {QStringLiteral("showSendBtn"), false},
      {QStringLiteral("ttsRate"), 0.5},
      {QStringLiteral("local.analytics"), true},
      {QStringLiteral("local.seenOnboarding"), false},
  };
  return table;
}

}  // namespace

Preferences::Preferences(const QString& file, QObject* parent)
    : QObject(parent), settings_(file, QSettings::IniFormat) {}

QVariant Preferences::defaultValue(const QString& key) { return defaults().value(key); }

QVariant Preferences::value(const QString& key) const {
  QVariant stored = settings_.value(key);
  if (!stored.isValid()) return defaultValue(key);
  // INI files keep every value as text; give it back in the type of the key's default.
  const QVariant fallback = defaultValue(key);
  // With "ttsRate" stored as the text "0.75", the default 0.5 makes the result the double 0.75. A
  // key without a default comes back as it was read.
  if (fallback.isValid() && stored.metaType() != fallback.metaType() && stored.canConvert(fallback.metaType())) {
    stored.convert(fallback.metaType());
  }
  return stored;
}

bool Preferences::contains(const QString& key) const { return settings_.contains(key); }

void Preferences::setValue(const QString& key, const QVariant& value) {
  // Compares with what is stored, not with the default: setting "showSendBtn" to false for the
  // first time still writes and announces it.
  if (settings_.contains(key) && settings_.value(key) == value) return;
  settings_.setValue(key, value);
  settings_.sync();
  announce(key);
}

void Preferences::remove(const QString& key) {
  if (!settings_.contains(key)) return;
  settings_.remove(key);
  settings_.sync();
  announce(key);
}

void Preferences::removeWithPrefix(const QString& prefix) {
  const QStringList keys = settings_.allKeys();
  QStringList removed;
  for (const QString& key : keys) {
    if (!key.startsWith(prefix)) continue;
    settings_.remove(key);
    removed.append(key);
  }
  // The announcements wait until all the keys are gone, so no listener sees a half-finished
  // removal.
  if (removed.isEmpty()) return;
  settings_.sync();
  for (const QString& key : removed) announce(key);
}

void Preferences::sync() { settings_.sync(); }

void Preferences::announce(const QString& key) {
  // Sent for each changed key; a key without a branch below, such as "local.seenOnboarding", has
  // this signal alone.
  Q_EMIT valueChanged(key);
  if (key == QLatin1String("theme")) Q_EMIT themeChanged();
  else if (key == QLatin1String("nsfwShown")) Q_EMIT nsfwShownChanged();
  else if (key == QLatin1String("stickerAlwaysAnim")) Q_EMIT stickerAlwaysAnimChanged();
  else if (key == QLatin1String("showSendBtn")) Q_EMIT showSendBtnChanged();
  else if (key == QLatin1String("ttsRate")) Q_EMIT ttsRateChanged();
  else if (key == QLatin1String("local.analytics")) Q_EMIT analyticsEnabledChanged();
}

}  // namespace tarnwick
