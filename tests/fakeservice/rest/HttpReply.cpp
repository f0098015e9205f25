/*
 * Builds the answers of the REST half and writes the text that goes ahead of the body. The static
 * makers start from a default reply, status 200 and delivered whole, and set only what differs.
 * head() turns the status and headers into HTTP text and adds the length and connection lines
 * itself, so a caller puts neither into headers.
 */
#include "tests/fakeservice/rest/HttpReply.h"

#include <boost/json.hpp>

#include "tests/fakeservice/model/WireText.h"

namespace fakeservice {

namespace {

QByteArray reasonPhrase(int status) {
  switch (status) {
    case 200: return "OK";
    case 201: return "Created";
    case 204: return "No Content";
    case 301: return "Moved Permanently";
    case 302: return "Found";
    case 304: return "Not Modified";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 411: return "Length Required";
    case 413: return "Payload Too Large";
    case 429: return "Too Many Requests";
    case 431: return "Request Header Fields Too Large";
    case 500: return "Internal Server Error";
    case 502: return "Bad Gateway";
    // Any other status still gets a phrase, so a reply may carry a status not listed here.
    default: return "Status";
  }
}

}  // namespace

HttpReply HttpReply::json(int status, const boost::json::value& body) {
  HttpReply reply;
  reply.status = status;
  reply.headers.emplace_back("Content-Type", "application/json");
  reply.body = QByteArray::fromStdString(wireText(body));
  return reply;
}

HttpReply HttpReply::noContent() {
  HttpReply reply;
  reply.status = 204;
  return reply;
}

HttpReply HttpReply::file(QByteArray contentType, QByteArray bytes) {
  HttpReply reply;
  reply.headers.emplace_back("Content-Type", std::move(contentType));
  reply.headers.emplace_back("Cache-Control", "public, max-age=31536000");
  reply.body = std::move(bytes);
  return reply;
}

HttpReply HttpReply::error(int status, int code, std::string_view message) {
  return json(status, boost::json::object{{"message", message}, {"code", code}});
}

// The status stays 200 and the body empty, so a log line that prints the status shows 200 even for
// a dropped answer.
HttpReply HttpReply::failing(Delivery delivery) {
  HttpReply reply;
  reply.delivery = delivery;
  return reply;
}

QByteArray HttpReply::head(bool closeConnection) const {
  QByteArray head = "HTTP/1.1 " + QByteArray::number(status) + ' ' + reasonPhrase(status) + "\r\n";
  for (const auto& [name, value] : headers) head += name + ": " + value + "\r\n";
  // A 204 or 304 carries no body, and so no length either.
  if (status != 204 && status != 304) {
    // A truncated reply must promise more than is sent. An empty body would promise 0 and look
    // complete, so it promises 1; a body of 10 bytes promises its real 10.
    const qsizetype promised = delivery == Delivery::truncated ? std::max<qsizetype>(body.size(), 1) : body.size();
    head += "Content-Length: " + QByteArray::number(promised) + "\r\n";
  }
  head += closeConnection ? "Connection: close\r\n" : "Connection: keep-alive\r\n";
  head += "\r\n";
  return head;
}

}  // namespace fakeservice
