#include "app/core/Preferences.h"

#include <QHash>
#include <QStringList>

#include "app/core/AppLog.h"

namespace tarnwick {

namespace {

const AppLogger log("Preferences");

// The one table of defaults. A key without an entry has no default (absent until stored).
const QHash<QString, QVariant>& defaults() {
  static const QHash<QString, QVariant> table = {
      {QStringLiteral("theme"), QStringLiteral("system")},
      {QStringLiteral("nsfwShown"), true},
      {QStringLiteral("stickerAlwaysAnim"), true},
      {QStringLiteral("showSendBtn"), false},
      {QStringLiteral("ttsRate"), 0.5},
      {QStringLiteral("local.analytics"), true},
      {QStringLiteral("local.seenOnboarding"), false},
      // The captcha provider's hosts, whose frames the login page may show (app/accounts/LoginOrigin.h).
      {QStringLiteral("local.captchaHosts"), QStringList{QStringLiteral("hcaptcha.com")}},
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
  if (fallback.isValid() && stored.metaType() != fallback.metaType() && stored.canConvert(fallback.metaType())) {
    stored.convert(fallback.metaType());
  }
  return stored;
}

bool Preferences::contains(const QString& key) const { return settings_.contains(key); }

void Preferences::setValue(const QString& key, const QVariant& value) {
  const QVariant before = this->value(key);
  if (settings_.contains(key) && settings_.value(key) == value) return;
  settings_.setValue(key, value);
  write(key);
  announceIfChanged(key, before);
}

void Preferences::remove(const QString& key) {
  if (!settings_.contains(key)) return;
  const QVariant before = value(key);
  settings_.remove(key);
  write(key);
  announceIfChanged(key, before);
}

void Preferences::removeWithPrefix(const QString& prefix) {
  QList<std::pair<QString, QVariant>> removed;
  for (const QString& key : settings_.allKeys()) {
    if (!key.startsWith(prefix)) continue;
    removed.append({key, value(key)});
    settings_.remove(key);
  }
  if (removed.isEmpty()) return;
  write(prefix);
  for (const auto& [key, before] : removed) announceIfChanged(key, before);
}

void Preferences::sync() { settings_.sync(); }

void Preferences::write(const QString& key) {
  settings_.sync();
  if (settings_.status() != QSettings::NoError)
    log.error("Preferences cannot be written", {{"file", settings_.fileName().toStdString()}, {"key", key.toStdString()}});
}

void Preferences::announceIfChanged(const QString& key, const QVariant& before) {
  // Storing the default of a key that had none stored, or removing a stored default, changes
  // nothing that a reader sees.
  if (value(key) == before) return;
  Q_EMIT valueChanged(key);
  if (key == QLatin1String("theme")) Q_EMIT themeChanged();
  else if (key == QLatin1String("nsfwShown")) Q_EMIT nsfwShownChanged();
  else if (key == QLatin1String("stickerAlwaysAnim")) Q_EMIT stickerAlwaysAnimChanged();
  else if (key == QLatin1String("showSendBtn")) Q_EMIT showSendBtnChanged();
  else if (key == QLatin1String("ttsRate")) Q_EMIT ttsRateChanged();
  else if (key == QLatin1String("local.analytics")) Q_EMIT analyticsEnabledChanged();
}

}  // namespace tarnwick
