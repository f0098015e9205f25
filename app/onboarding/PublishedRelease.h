#pragma once

#include <QString>
#include <QUrl>

namespace tarnwick {

// A release of the application as its source-hosting service publishes it.
struct PublishedRelease {
  QString tag;    // "v0.2.0"
  QUrl page;      // the release's web page
  QString notes;  // the release notes, in Markdown
};

}  // namespace tarnwick
