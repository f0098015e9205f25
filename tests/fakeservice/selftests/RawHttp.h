/*
 * Sends handmade HTTP requests to a loopback port and waits, with the event loop running, until
 * one whole answer is in.
 */
#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QTcpSocket>

#include "tests/support/EventLoop.h"

namespace fakeservice::selftest {

struct Response {
  // Stays 0 if no complete answer arrives before the wait gives up.
  int status = 0;
  QByteArray body;
};

// Sends bytes exactly as given to the REST half and reads one answer with a Content-Length.
inline Response exchange(quint16 port, const QByteArray& request) {
  QTcpSocket socket;
  socket.connectToHost(QHostAddress::LocalHost, port);
  socket.write(request);
  QByteArray received;
  Response response;
  tarnwick::test::waitUntil([&] {
    received += socket.readAll();
    const qsizetype headEnd = received.indexOf("\r\n\r\n");
    if (headEnd < 0) return false;
    const qsizetype lengthAt = received.toLower().indexOf("content-length: ");
    // 16 is the length of "content-length: ". Lower-casing doesn't move any byte, so the position
    // also fits the original text.
    const qsizetype length = received.mid(lengthAt + 16, received.indexOf("\r\n", lengthAt) - lengthAt - 16).toLongLong();
    if (received.size() < headEnd + 4 + length) return false;
    // The status follows the nine characters of "HTTP/1.1 ".
    response.status = received.mid(9, 3).toInt();
    response.body = received.mid(headEnd + 4, length);
    return true;
  });
  return response;
}

inline Response get(quint16 port, const QByteArray& target) {
  return exchange(port, "GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\nAuthorization: token-1\r\n\r\n");
}

}  // namespace fakeservice::selftest
