/*
 * Checks how Theme combines the theme preference with the platform's palette. PlatformPalette sets
 * the system colour for as long as it lives, Preferences supplies the choice, and the tests read
 * the content palette, the system palette and the forced scheme.
 */
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "app/core/Preferences.h"
#include "app/core/Theme.h"
#include "tests/app/shell/PlatformPalette.h"

namespace tarnwick {
namespace {

using test::PlatformPalette;

// Only the exact words "light" and "dark" force a scheme. "sepia" and "Dark" behave like "system":
// nothing is forced and the content follows the dark platform.
TEST(Theme, TheThemePreferenceForcesTheSchemeOfTheContentButNotOfTheLoginScreen) {
  const PlatformPalette platform(QColor(0x20, 0x20, 0x20));
  ASSERT_TRUE(Theme::paletteIsDark());
  QTemporaryDir folder;
  Preferences preferences(folder.filePath(QStringLiteral("p.ini")));
  Theme theme(preferences);
  struct Case {
    const char* preference;
    bool dark;
    const char* forced;
  } cases[] = {
      {"light", false, "light"}, {"dark", true, "dark"}, {"system", true, ""}, {"sepia", true, ""}, {"Dark", true, ""},
  };
  for (const auto& c : cases) {
    preferences.setTheme(QString::fromLatin1(c.preference));
    EXPECT_EQ(theme.palette()->dark(), c.dark) << c.preference;
    EXPECT_EQ(theme.forcedScheme(), QString::fromLatin1(c.forced)) << c.preference;
    EXPECT_TRUE(theme.systemPalette()->dark()) << c.preference;
  }
}

TEST(Theme, FollowsTheSystemWhenItsPaletteChanges) {
  QTemporaryDir folder;
  Preferences preferences(folder.filePath(QStringLiteral("p.ini")));
  const PlatformPalette light(QColor(0xf0, 0xf0, 0xf0));
  Theme theme(preferences);
  EXPECT_FALSE(theme.palette()->dark());
  QSignalSpy changed(theme.palette(), &ThemePalette::changed);
  {
    const PlatformPalette dark(QColor(0x10, 0x10, 0x10));
    EXPECT_TRUE(theme.palette()->dark());
    EXPECT_TRUE(theme.systemPalette()->dark());
    EXPECT_EQ(changed.count(), 1);
  }
  EXPECT_FALSE(theme.palette()->dark());
}

}  // namespace
}  // namespace tarnwick
