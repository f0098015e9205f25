/*
 * Takes HTTP/1.x requests from one socket and writes the server's replies, one at a time. Incoming
 * bytes collect in buffer_; takeRequests cuts whole requests off its front, asks the server and
 * passes the reply to deliver. answering_ holds back the next request until the current one is
 * delivered, and closing_ ends the taking of requests for good, so replies keep the order of the
 * requests even when one is delayed.
 */
#include "tests/fakeservice/rest/HttpConnection.h"

#include <QTcpSocket>
#include <QTimer>

#include "tests/fakeservice/FakeServiceLog.h"
#include "tests/fakeservice/rest/RestServer.h"

namespace fakeservice {

namespace {
constexpr qsizetype headLimit = 64 * 1024;
constexpr qsizetype bodyLimit = 128 * 1024 * 1024;
}  // namespace

HttpConnection::HttpConnection(RestServer& server, QTcpSocket* socket) : QObject(&server), server_(server), socket_(socket) {
  socket_->setParent(this);
  connect(socket_, &QTcpSocket::readyRead, this, &HttpConnection::readAvailable);
  connect(socket_, &QTcpSocket::disconnected, this, &QObject::deleteLater);
}

void HttpConnection::readAvailable() {
  buffer_ += socket_->readAll();
  takeRequests();
}

void HttpConnection::takeRequests() {
  while (!answering_ && !closing_) {
    RecordedRequest request;
    if (!parse(request)) return;
    const QByteArray connection = request.header("Connection").value_or(QByteArray()).toLower();
    // HTTP/1.0 closes unless asked to keep the connection; later versions keep it unless asked to
    // close.
    const bool closeAfter = request.version == "HTTP/1.0" ? connection != "keep-alive" : connection == "close";
    answering_ = true;
    const HttpReply reply = server_.answer(std::move(request));
    if (reply.delay.count() > 0) {
      // With `this` as context, the timer's call is dropped if the connection is deleted first.
      // answering_ stays true meanwhile, so new bytes only collect; takeRequests then resumes with
      // them.
      QTimer::singleShot(reply.delay, this, [this, reply, closeAfter] {
        deliver(reply, closeAfter);
        takeRequests();
      });
      return;
    }
    deliver(reply, closeAfter);
  }
}

// False means either that more bytes are needed, with buffer_ left whole to be parsed again from
// the start, or that the request was refused.
bool HttpConnection::parse(RecordedRequest& request) {
  const qsizetype headEnd = buffer_.indexOf("\r\n\r\n");
  if (headEnd < 0) {
    if (buffer_.size() > headLimit) refuse(431, 0, "Request Header Fields Too Large");
    return false;
  }
  const QList<QByteArray> lines = buffer_.left(headEnd).split('\n');
  const QList<QByteArray> requestLine = lines.front().trimmed().split(' ');
  if (requestLine.size() != 3 || !requestLine[2].startsWith("HTTP/1.")) {
    refuse(400, 0, "400: Bad Request");
    return false;
  }
  request.method = requestLine[0];
  request.target = requestLine[1];
  request.version = requestLine[2];
  for (qsizetype index = 1; index < lines.size(); ++index) {
    const QByteArray line = lines[index].endsWith('\r') ? lines[index].chopped(1) : lines[index];
    const qsizetype colon = line.indexOf(':');
    if (colon <= 0) {
      refuse(400, 0, "400: Bad Request");
      return false;
    }
    request.headers.emplace_back(line.left(colon), line.mid(colon + 1).trimmed());
  }
  if (const auto encoding = request.header("Transfer-Encoding"); encoding && encoding->toLower() != "identity") {
    refuse(411, 0, "411: Length Required");
    return false;
  }
  qsizetype length = 0;
  if (const auto declared = request.header("Content-Length")) {
    bool ok = false;
    length = declared->toLongLong(&ok);
    if (!ok || length < 0) {
      refuse(400, 0, "400: Bad Request");
      return false;
    }
    if (length > bodyLimit) {
      refuse(413, 40005, "Request entity too large");
      return false;
    }
  }
  const qsizetype bodyStart = headEnd + 4;
  if (buffer_.size() - bodyStart < length) return false;
  request.body = buffer_.mid(bodyStart, length);
  // Removes just this request: with headEnd at 50 and a length of 10, the body starts at 54 and 64
  // bytes go. What follows belongs to the next request.
  buffer_.remove(0, bodyStart + length);
  return true;
}

void HttpConnection::refuse(int status, int code, const char* message) {
  qCWarning(fakeServiceLog) << "rest: refusing a malformed request with" << status;
  // After a malformed head there is no telling where the next request starts, so the rest is
  // thrown away and the connection closed.
  buffer_.clear();
  answering_ = true;
  deliver(HttpReply::error(status, code, message), true);
}

void HttpConnection::deliver(const HttpReply& reply, bool closeAfter) {
  switch (reply.delivery) {
    // Nothing is sent and answering_ stays true, so this connection answers no further request.
    case HttpReply::Delivery::stalled:
      return;
    case HttpReply::Delivery::dropped:
      closing_ = true;
      socket_->disconnectFromHost();
      return;
    case HttpReply::Delivery::truncated:
      closing_ = true;
      // Half the body, rounded down, follows the head: of 5 bytes, 2 go out. disconnectFromHost
      // still sends what is queued before it closes.
      socket_->write(reply.head(true) + reply.body.left(reply.body.size() / 2));
      socket_->disconnectFromHost();
      return;
    case HttpReply::Delivery::whole:
      socket_->write(reply.head(closeAfter) + reply.body);
      if (closeAfter) {
        closing_ = true;
        socket_->disconnectFromHost();
        return;
      }
      answering_ = false;
      return;
  }
}

}  // namespace fakeservice
