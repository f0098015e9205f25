#include "app/shell/UpdateStatus.h"

#include <optional>

#include <QVersionNumber>

namespace tarnwick {

namespace {

// The whole text as dotted numbers, or nothing.
std::optional<QVersionNumber> wholeVersion(QString text) {
  if (text.startsWith(u'v') || text.startsWith(u'V')) text.remove(0, 1);
  qsizetype suffix = 0;
  const QVersionNumber version = QVersionNumber::fromString(text, &suffix);
  if (version.isNull() || suffix != text.size()) return std::nullopt;
  // Trailing zeros dropped, so that "0.2" and "0.2.0" are one version.
  return version.normalized();
}

}  // namespace

UpdateStatus compareWithLatest(const QString& runningVersion, const QString& latestTag) {
  const auto running = wholeVersion(runningVersion);
  const auto latest = wholeVersion(latestTag);
  if (!running || !latest) return UpdateStatus::failed;
  return QVersionNumber::compare(*latest, *running) > 0 ? UpdateStatus::newerAvailable : UpdateStatus::upToDate;
}

}  // namespace tarnwick
