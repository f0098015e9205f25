#pragma once

#include <QFont>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include "app/core/QmlServices.h"
#include "app/core/ThemePalette.h"

namespace tarnwick {

class DesktopAppearance;
class Preferences;

// Colours and text styles. The "theme" preference chooses the scheme of the main window's content and
// of the settings window: "dark" or "light" force ours, anything else follows the system. The system's
// scheme is the one the desktop asks for (followDesktop), or, while it states none, the platform
// palette's: dark when its window colour is dark. The login screen always follows the system, through
// `systemPalette`.
class Theme : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
  Q_PROPERTY(tarnwick::ThemePalette* palette READ palette CONSTANT)
  Q_PROPERTY(tarnwick::ThemePalette* systemPalette READ systemPalette CONSTANT)
  // The scheme forced by the preference: "dark", "light", or "" for the system's.
  Q_PROPERTY(QString forcedScheme READ forcedScheme NOTIFY forcedSchemeChanged)
  Q_PROPERTY(QFont largeTitle READ largeTitle CONSTANT)
  Q_PROPERTY(QFont title READ title CONSTANT)
  Q_PROPERTY(QFont title2 READ title2 CONSTANT)
  Q_PROPERTY(QFont title3 READ title3 CONSTANT)
  Q_PROPERTY(QFont headline READ headline CONSTANT)
  Q_PROPERTY(QFont body READ body CONSTANT)
  Q_PROPERTY(QFont callout READ callout CONSTANT)
  Q_PROPERTY(QFont subheadline READ subheadline CONSTANT)
  Q_PROPERTY(QFont caption READ caption CONSTANT)

 public:
  explicit Theme(Preferences& preferences, QObject* parent = nullptr);

  static Theme* create(QQmlEngine* engine, QJSEngine*) { return providedInstance<Theme>(engine); }

  // The forced scheme for a "theme" value: "dark", "light", or "" for any other value.
  static QString forcedSchemeFor(const QString& themePreference);
  // Whether the platform palette is a dark one.
  static bool paletteIsDark();
  // Whether the system's scheme is dark: the desktop's, else the platform palette's.
  bool systemIsDark() const;

  // Follows the scheme the desktop asks for from now on; `desktop` must outlive this theme.
  void followDesktop(const DesktopAppearance& desktop);

  ThemePalette* palette() { return &palette_; }
  ThemePalette* systemPalette() { return &systemPalette_; }
  QString forcedScheme() const { return forcedScheme_; }

  QFont largeTitle() const { return font(26, QFont::Bold); }
  QFont title() const { return font(22, QFont::Bold); }
  QFont title2() const { return font(17, QFont::Medium); }
  QFont title3() const { return font(15, QFont::Medium); }
  QFont headline() const { return font(13, QFont::Medium); }
  QFont body() const { return font(13, QFont::Normal); }
  QFont callout() const { return font(12, QFont::Normal); }
  QFont subheadline() const { return font(11, QFont::Normal); }
  QFont caption() const { return font(10, QFont::Normal); }

  // Reads the platform palette again (after the system changed its appearance).
  void refreshSystemScheme();

 Q_SIGNALS:
  void forcedSchemeChanged();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  static QFont font(int pixelSize, QFont::Weight weight);
  void apply();

  Preferences& preferences_;
  const DesktopAppearance* desktop_ = nullptr;
  ThemePalette palette_;
  ThemePalette systemPalette_;
  QString forcedScheme_;
};

}  // namespace tarnwick
