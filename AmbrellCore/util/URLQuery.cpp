#include "AmbrellCore/util/URLQuery.h"

#include <QUrlQuery>

namespace ambrell {

QUrl appendingQueryItems(const QUrl& url, const std::vector<URLQueryItem>& items) {
  if (!url.isValid()) return url;
  QUrlQuery query(url);
  for (const auto& [name, value] : items) query.addQueryItem(name, value);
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
