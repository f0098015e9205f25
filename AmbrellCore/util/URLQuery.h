#pragma once

#include <optional>
#include <utility>
#include <vector>

#include <QString>
#include <QUrl>

namespace ambrell {

using URLQueryItem = std::pair<QString, QString>;

// A copy of `url` whose query is its own items followed by `items`, in order.
QUrl appendingQueryItems(const QUrl& url, const std::vector<URLQueryItem>& items);

// `url` with "width" and "height" appended, or unchanged unless both are given.
QUrl setSize(const QUrl& url, std::optional<int> width, std::optional<int> height);

}  // namespace ambrell
