/*
 * Reads and writes addresses through QUrl, in strict mode so that malformed text is refused
 * instead of repaired.
 */
#include "app/onboarding/GHURL.h"

#include <string>

namespace tarnwick {

GHURL GHURL::fromJSON(const ambrell::JSONValue& value) {
  const std::string_view text = value.string();
  // The length is passed because a string view need not end in a null.
  const QUrl url(QString::fromUtf8(text.data(), qsizetype(text.size())), QUrl::StrictMode);
  if (text.empty() || !url.isValid()) {
    value.fail(ambrell::DecodingError::Kind::dataCorrupted, "Invalid URL string.");
  }
  return {url};
}

boost::json::value GHURL::toJSON() const { return boost::json::value(url.toEncoded().toStdString()); }

}  // namespace tarnwick
