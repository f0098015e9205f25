#pragma once

#include <QByteArray>
#include <QObject>

#include "tests/fakeservice/rest/HttpReply.h"
#include "tests/fakeservice/rest/RecordedRequest.h"

class QTcpSocket;

namespace fakeservice {

class RestServer;

// One HTTP/1.1 connection of the REST half: it reads requests one after the other (keep-alive),
// hands each whole request to the server and sends the answer the server gives, on time or late,
// whole, cut short, or not at all.
class HttpConnection : public QObject {
  Q_OBJECT

 public:
  HttpConnection(RestServer& server, QTcpSocket* socket);

 private:
  void readAvailable();
  void takeRequests();
  // Reads one request from the buffer into `request`; false while it is incomplete.
  bool parse(RecordedRequest& request);
  void refuse(int status, int code, const char* message);
  void deliver(const HttpReply& reply, bool closeAfter);

  RestServer& server_;
  QTcpSocket* socket_;
  QByteArray buffer_;
  bool answering_ = false;
  bool closing_ = false;
};

}  // namespace fakeservice
