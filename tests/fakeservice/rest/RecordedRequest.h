#pragma once

#include <optional>
#include <utility>
#include <vector>

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <boost/json/value.hpp>

namespace fakeservice {

// One HTTP request exactly as it arrived: the request line's parts, every header in order with
// its name as sent, and the body byte for byte.
struct RecordedRequest {
  QByteArray method;
  QByteArray target;   // path and query as on the request line, percent-encoding untouched
  QByteArray version;  // "HTTP/1.1"
  std::vector<std::pair<QByteArray, QByteArray>> headers;
  QByteArray body;

  QByteArray path() const;      // the target without its query
  bool hasQuery() const;        // the target holds a "?", even with nothing after it
  QByteArray rawQuery() const;  // what follows the "?"
  // Query items in order, percent-decoded and with "+" read as a space, as the service reads
  // them; an item without "=" has an empty value.
  std::vector<std::pair<QString, QString>> queryItems() const;
  // The first header of that name, compared without regard to case.
  std::optional<QByteArray> header(QByteArrayView name) const;
  // For a path "/api/vN/…": N, and what follows "/api/vN/" as sent and decoded.
  std::optional<int> apiVersion() const;
  QByteArray apiPath() const;
  QString decodedApiPath() const;
  // The body read as JSON; nothing when it is not JSON.
  std::optional<boost::json::value> json() const;
};

std::optional<boost::json::value> parseJSON(QByteArrayView text);

}  // namespace fakeservice
