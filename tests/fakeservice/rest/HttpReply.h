#pragma once

#include <chrono>
#include <string_view>
#include <utility>
#include <vector>

#include <QByteArray>

#include <boost/json/value.hpp>

namespace fakeservice {

// An answer of the REST half, or how it fails to answer.
struct HttpReply {
  enum class Delivery {
    whole,      // the answer as it is
    truncated,  // the head promises the body, the connection ends after half of it
    dropped,    // the connection ends without an answer
    stalled,    // nothing is ever sent; the connection stays open
  };

  int status = 200;
  std::vector<std::pair<QByteArray, QByteArray>> headers;
  QByteArray body;
  std::chrono::milliseconds delay{0};
  Delivery delivery = Delivery::whole;

  static HttpReply json(int status, const boost::json::value& body);
  static HttpReply noContent();
  // A file as the service's file host serves it: no authorization, its type, cacheable for a year (a
  // file never changes under its address).
  static HttpReply file(QByteArray contentType, QByteArray bytes);
  // The service's error body: {"message": …, "code": …}.
  static HttpReply error(int status, int code, std::string_view message);
  static HttpReply failing(Delivery delivery);

  // The status line and headers, ending with the blank line; Content-Length is the body's.
  QByteArray head(bool closeConnection) const;
};

}  // namespace fakeservice
