#pragma once

#include <QString>

namespace tarnwick {

// What one update check found.
enum class UpdateStatus {
  newerAvailable,  // the newest release has a higher version than the running one
  upToDate,        // the newest release is the running version, or an older one
  failed,          // no answer, an answer that does not read, or a version that cannot be compared
};

// Compares the running version ("0.1.0") with the newest release's tag ("v0.2.0" or "0.2.0"): dotted
// numbers, compared number by number, a missing number counting as 0. A version or tag that is not
// all dotted numbers cannot be compared, and that is a failed check, never "up to date".
UpdateStatus compareWithLatest(const QString& runningVersion, const QString& latestTag);

}  // namespace tarnwick
