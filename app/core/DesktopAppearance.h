#pragma once

#include <QDBusConnection>
#include <QDBusVariant>
#include <QObject>
#include <QString>

namespace tarnwick {

// The colour scheme the desktop asks applications for, read from the desktop portal's settings over
// D-Bus ("org.freedesktop.appearance" "color-scheme": 1 dark, 2 light, 0 no preference) once when
// made, then followed through the portal's "SettingChanged" signal. Without a portal, or with an
// answer it cannot read, the desktop states no preference. Main thread only.
class DesktopAppearance : public QObject {
  Q_OBJECT

 public:
  enum class ColorScheme { noPreference, dark, light };

  // Starts reading at once; the answer arrives later (`answered`).
  explicit DesktopAppearance(QDBusConnection bus = QDBusConnection::sessionBus(), QObject* parent = nullptr);

  ColorScheme colorScheme() const { return colorScheme_; }
  // Whether the first reading has ended, with a scheme or without.
  bool answered() const { return answered_; }

  // The scheme for a value of "color-scheme" as the portal sends it (also wrapped in a second variant,
  // as older portals do); any other value is no preference.
  static ColorScheme schemeFor(const QVariant& value);

 Q_SIGNALS:
  void colorSchemeChanged();
  void answeredChanged();

 private Q_SLOTS:
  void settingChanged(const QString& settingNamespace, const QString& key, const QDBusVariant& value);

 private:
  void read(QDBusConnection& bus);
  void setColorScheme(ColorScheme scheme);
  void setAnswered();

  ColorScheme colorScheme_ = ColorScheme::noPreference;
  bool answered_ = false;
  // A change announced before the first reading came back is newer than that reading.
  bool changeSeen_ = false;
};

}  // namespace tarnwick
