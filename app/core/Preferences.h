#pragma once

#include <QObject>
#include <QSettings>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include "app/core/QmlServices.h"

namespace tarnwick {

// The user's preferences, stored in one INI file per profile. Every key has at most one default, in
// the table of Preferences.cpp, so every reader of a key sees the same value while the user has
// stored none; defaults are never written. Each change is written to disk at once and announced
// with `valueChanged(key)`; the keys that views bind to are also properties with a signal of their
// own. Lives on the main thread.
class Preferences : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
  Q_PROPERTY(QString theme READ theme WRITE setTheme NOTIFY themeChanged)
  Q_PROPERTY(bool nsfwShown READ nsfwShown WRITE setNsfwShown NOTIFY nsfwShownChanged)
  Q_PROPERTY(bool stickerAlwaysAnim READ stickerAlwaysAnim WRITE setStickerAlwaysAnim NOTIFY stickerAlwaysAnimChanged)
  Q_PROPERTY(bool showSendBtn READ showSendBtn WRITE setShowSendBtn NOTIFY showSendBtnChanged)
  Q_PROPERTY(double ttsRate READ ttsRate WRITE setTtsRate NOTIFY ttsRateChanged)
  Q_PROPERTY(bool analyticsEnabled READ analyticsEnabled WRITE setAnalyticsEnabled NOTIFY analyticsEnabledChanged)

 public:
  // `file` is the profile's INI file (AppProfile::settingsFile).
  explicit Preferences(const QString& file, QObject* parent = nullptr);

  static Preferences* create(QQmlEngine* engine, QJSEngine*) { return providedInstance<Preferences>(engine); }

  // The default of a key, or an invalid QVariant when it has none.
  static QVariant defaultValue(const QString& key);

  // The stored value, else the key's default (invalid when there is neither).
  Q_INVOKABLE QVariant value(const QString& key) const;
  // Whether the user has stored a value (defaults do not count).
  Q_INVOKABLE bool contains(const QString& key) const;
  Q_INVOKABLE void setValue(const QString& key, const QVariant& value);
  Q_INVOKABLE void remove(const QString& key);
  // Removes every stored key that starts with `prefix` ("lastCh.").
  Q_INVOKABLE void removeWithPrefix(const QString& prefix);
  // Writes what is pending to disk (changes are written at once; this is for a process about to end).
  void sync();

  QString theme() const { return value(QStringLiteral("theme")).toString(); }
  void setTheme(const QString& theme) { setValue(QStringLiteral("theme"), theme); }
  bool nsfwShown() const { return value(QStringLiteral("nsfwShown")).toBool(); }
  void setNsfwShown(bool shown) { setValue(QStringLiteral("nsfwShown"), shown); }
  bool stickerAlwaysAnim() const { return value(QStringLiteral("stickerAlwaysAnim")).toBool(); }
  void setStickerAlwaysAnim(bool animate) { setValue(QStringLiteral("stickerAlwaysAnim"), animate); }
  bool showSendBtn() const { return value(QStringLiteral("showSendBtn")).toBool(); }
  void setShowSendBtn(bool show) { setValue(QStringLiteral("showSendBtn"), show); }
  double ttsRate() const { return value(QStringLiteral("ttsRate")).toDouble(); }
  void setTtsRate(double rate) { setValue(QStringLiteral("ttsRate"), rate); }
  bool analyticsEnabled() const { return value(QStringLiteral("local.analytics")).toBool(); }
  void setAnalyticsEnabled(bool enabled) { setValue(QStringLiteral("local.analytics"), enabled); }

 Q_SIGNALS:
  void valueChanged(const QString& key);
  void themeChanged();
  void nsfwShownChanged();
  void stickerAlwaysAnimChanged();
  void showSendBtnChanged();
  void ttsRateChanged();
  void analyticsEnabledChanged();

 private:
  // Writes the file at once; a failure is logged, and the value stays in memory for this run.
  void write(const QString& key);
  // Announces `key` when what a reader sees differs from `before`.
  void announceIfChanged(const QString& key, const QVariant& before);

  QSettings settings_;
};

}  // namespace tarnwick
