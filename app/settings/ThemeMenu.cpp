/*
 * Derives the theme menu's entries, labels and positions from the one list in themeChoices(), so
 * the three keep the same order.
 */
#include "app/settings/ThemeMenu.h"

namespace tarnwick {

QStringList themeChoices() { return {QStringLiteral("light"), QStringLiteral("dark"), QStringLiteral("system")}; }

QString themeLabel(const QString& theme) {
  if (theme.isEmpty()) return theme;
  return theme.left(1).toUpper() + theme.mid(1);
}

// The match is exact: "dark" gives 1, "Dark" gives -1.
int themeIndex(const QString& storedTheme) { return int(themeChoices().indexOf(storedTheme)); }

QStringList ThemeMenu::labels() const {
  QStringList labels;
  for (const QString& theme : themeChoices()) labels.append(themeLabel(theme));
  return labels;
}

}  // namespace tarnwick
