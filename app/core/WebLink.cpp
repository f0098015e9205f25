/*
 * Checks a link's scheme and host before handing it to the desktop, and reports whether the
 * desktop accepted it.
 */
#include "app/core/WebLink.h"

#include <QDesktopServices>

#include "app/core/AppLog.h"

namespace tarnwick {

namespace {

const AppLogger log("WebLink");

}  // namespace

bool isWebLink(const QUrl& url) {
  const QString scheme = url.scheme().toLower();
  return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")) && !url.host().isEmpty();
}

bool openWebLink(const QUrl& url) {
  if (!isWebLink(url)) {
    // Only the scheme is logged, here and below, which keeps the rest of the address out of the
    // log.
    log.warning("Refused to open a link", {{"scheme", url.scheme().toStdString()}});
    return false;
  }
  if (!QDesktopServices::openUrl(url)) {
    log.warning("The desktop could not open a link", {{"scheme", url.scheme().toStdString()}});
    return false;
  }
  return true;
}

}  // namespace tarnwick
