#include "AmbrellCore/util/URLQuery.h"

#include <QUrlQuery>

namespace ambrell {

QUrl appendingQueryItems(const QUrl& url, const std::vector<URLQueryItem>& items) {
  if (!url.isValid()) return url;
  QUrlQuery query(url);
  // A literal "+" would read back as a space on the server; QUrlQuery leaves it alone unless encoded.
  const auto literal = [](QString text) { return text.replace(QLatin1Char('+'), QLatin1String("%2B")); };
  for (const auto& [name, value] : items) query.addQueryItem(literal(name), literal(value));
  QUrl result = url;
  result.setQuery(query);
  return result;
}

QUrl setSize(const QUrl& url, std::optional<int> width, std::optional<int> height) {
  if (!width || !height) return url;
  return appendingQueryItems(url, {{QStringLiteral("width"), QString::number(*width)},
                                   {QStringLiteral("height"), QString::number(*height)}});
}

}  // namespace ambrell
