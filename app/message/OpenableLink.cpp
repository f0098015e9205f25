/*
 * Admits an address by its scheme after trimming and tolerant parsing; a scheme not listed falls
 * through to nothing.
 */
#include "app/message/OpenableLink.h"

namespace tarnwick {

std::optional<QUrl> openableLink(const QString& address) {
  const QUrl url(address.trimmed(), QUrl::TolerantMode);
  if (!url.isValid()) return std::nullopt;
  const QString scheme = url.scheme().toLower();
  if (scheme == QLatin1String("http") || scheme == QLatin1String("https")) {
    if (url.host().isEmpty()) return std::nullopt;
    return url;
  }
  if (scheme == QLatin1String("mailto")) {
    // A mailto address keeps its recipient in the path, so "mailto:?subject=x" is refused here.
    if (url.path().isEmpty()) return std::nullopt;
    return url;
  }
  return std::nullopt;
}

}  // namespace tarnwick
