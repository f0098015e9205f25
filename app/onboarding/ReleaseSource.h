#pragma once

#include <QCoroTask>
#include <QString>

#include "app/onboarding/PublishedRelease.h"

namespace tarnwick {

// Where the application learns about its own releases: the main window asks for the notes of the
// running version (the what's-new sheet), the update check for the newest release. Both throw when the
// release cannot be fetched or its answer cannot be read; callers decide what a failure means.
class ReleaseSource {
 public:
  virtual ~ReleaseSource() = default;

  // The release whose tag is `tag`.
  virtual QCoro::Task<PublishedRelease> releaseTagged(QString tag) = 0;
  // The newest published release (no draft, no pre-release).
  virtual QCoro::Task<PublishedRelease> latestRelease() = 0;
};

}  // namespace tarnwick
