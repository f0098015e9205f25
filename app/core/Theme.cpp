/*
 * Keeps two palettes filled from the preference, the desktop's stated scheme and the platform
 * palette. A change in any of these ends in apply, which recomputes everything from scratch, so
 * the order in which changes arrive does not matter. The palette objects stay the same for the
 * theme's lifetime; only their colours change.
 */
#include "app/core/Theme.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPalette>

#include "app/core/DesktopAppearance.h"
#include "app/core/Preferences.h"

namespace tarnwick {

Theme::Theme(Preferences& preferences, QObject* parent) : QObject(parent), preferences_(preferences) {
  connect(&preferences_, &Preferences::themeChanged, this, &Theme::apply);
  if (qApp) qApp->installEventFilter(this);
  apply();
}

QString Theme::forcedSchemeFor(const QString& themePreference) {
  if (themePreference == QLatin1String("dark") || themePreference == QLatin1String("light")) return themePreference;
  return {};
}

bool Theme::paletteIsDark() {
  // Lightness runs from 0 to 255, so 128 splits it in half: a window of #2a2c31 has lightness 45
  // and counts as dark.
  return QGuiApplication::palette().color(QPalette::Active, QPalette::Window).lightness() < 128;
}

bool Theme::systemIsDark() const {
  // Before followDesktop is called there is no desktop to ask, which counts as no preference.
  switch (desktop_ ? desktop_->colorScheme() : DesktopAppearance::ColorScheme::noPreference) {
    case DesktopAppearance::ColorScheme::dark: return true;
    case DesktopAppearance::ColorScheme::light: return false;
    case DesktopAppearance::ColorScheme::noPreference: break;
  }
  return paletteIsDark();
}

void Theme::followDesktop(const DesktopAppearance& desktop) {
  desktop_ = &desktop;
  connect(&desktop, &DesktopAppearance::colorSchemeChanged, this, &Theme::apply);
  apply();
}

void Theme::refreshSystemScheme() { apply(); }

bool Theme::eventFilter(QObject* watched, QEvent* event) {
  if (watched == qApp && event->type() == QEvent::ApplicationPaletteChange) apply();
  return QObject::eventFilter(watched, event);
}

QFont Theme::font(int pixelSize, QFont::Weight weight) {
  QFont font(QStringLiteral("Inter"));
  font.setPixelSize(pixelSize);
  font.setWeight(weight);
  return font;
}

// With the preference "light" on a dark system, systemPalette_ becomes dark, palette_ light and
// forcedScheme_ "light".
void Theme::apply() {
  ThemePalette light, dark;
  ThemePalette::fillLight(light);
  ThemePalette::fillDark(dark);
  const bool systemDark = systemIsDark();
  systemPalette_.assign(systemDark ? dark : light);

  const QString forced = forcedSchemeFor(preferences_.theme());
  const bool appDark = forced.isEmpty() ? systemDark : forced == QLatin1String("dark");
  palette_.assign(appDark ? dark : light);
  // Announced last, so handlers already find both palettes updated.
  if (forced != forcedScheme_) {
    forcedScheme_ = forced;
    Q_EMIT forcedSchemeChanged();
  }
}

}  // namespace tarnwick
