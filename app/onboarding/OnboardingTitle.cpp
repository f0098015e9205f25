/*
 * Cuts a title at one occurrence of a name and turns the pieces into rich text. The cutting yields
 * raw text; markup() escapes each piece afterwards.
 */
#include "app/onboarding/OnboardingTitle.h"

#include "app/core/AppBuildInfo.h"

namespace tarnwick {

std::vector<OnboardingTitle::Run> OnboardingTitle::runs(const QString& title, const QString& appName) {
  // An empty name would be found at 0, so it is ruled out first.
  const qsizetype at = appName.isEmpty() ? -1 : title.indexOf(appName, 0, Qt::CaseSensitive);
  std::vector<Run> result;
  if (at < 0) {
    if (!title.isEmpty()) result.push_back({title, false});
    return result;
  }
  if (at > 0) result.push_back({title.left(at), false});
  result.push_back({appName, true});
  // "Welcome to Tarnwick" with "Tarnwick" gives at 11 and after 19, the full length, so no tail
  // follows.
  const qsizetype after = at + appName.size();
  if (after < title.size()) result.push_back({title.mid(after), false});
  return result;
}

QString OnboardingTitle::appName() { return QString::fromUtf8(build::appName); }

QString OnboardingTitle::markup(const QString& title, const QString& appName, const QColor& accent) {
  QString html;
  for (const Run& run : runs(title, appName)) {
    const QString text = run.text.toHtmlEscaped();
    if (!run.isAppName) {
      html += text;
      continue;
    }
    // Both arguments are substituted in one pass, so a "%1" inside the text survives.
    html += QStringLiteral("<span style=\"color:%1; font-size:72px; font-weight:900;\">%2</span>")
                .arg(accent.name(QColor::HexRgb), text);
  }
  return html;
}

}  // namespace tarnwick
