/*
 * Serves files held in memory to HTTP clients on the same machine. Each accepted socket gets its
 * own handlers: readyRead leads to answer, which looks the path up, writes the reply and begins to
 * close, and disconnected then frees the socket. Call start before url, since the port is known
 * only once the server listens.
 */
#include "bench/support/LoopbackFileServer.h"

#include <QTcpSocket>

namespace tarnwick::bench {

LoopbackFileServer::LoopbackFileServer() {
  connect(&server_, &QTcpServer::newConnection, this, [this] {
    // One signal may stand for several waiting connections, so all of them are taken.
    while (QTcpSocket* socket = server_.nextPendingConnection()) {
      // The socket is also the context object, so the handler disappears with it.
      connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { answer(socket); });
      connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }
  });
}

QUrl LoopbackFileServer::url(const QString& path) const {
  return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(server_.serverPort()).arg(path));
}

void LoopbackFileServer::answer(QTcpSocket* socket) {
  // The request line and headers arrive in one piece on the loopback interface; the body of a GET
  // is empty.
  if (!socket->canReadLine()) return;
  const QList<QByteArray> requestLine = socket->readLine().trimmed().split(' ');
  // Drops the headers, which have no influence on the answer.
  socket->readAll();
  // "GET /a.png?x=1 HTTP/1.1" gives "/a.png": the query is dropped and percent escapes are
  // decoded, so files must be added under that form, leading slash included.
  const QString path = requestLine.size() >= 2 ? QUrl(QString::fromLatin1(requestLine[1])).path() : QString();
  const auto file = files_.constFind(path);
  QByteArray head;
  if (requestLine.value(0) != "GET" || file == files_.constEnd()) {
    head = "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
    socket->write(head);
  } else {
    head = "HTTP/1.1 200 OK\r\nContent-Type: " + file->contentType + "\r\nContent-Length: " + QByteArray::number(file->body.size()) +
           "\r\nCache-Control: max-age=86400\r\nConnection: close\r\n\r\n";
    socket->write(head);
    socket->write(file->body);
  }
  // Closes only after the bytes written above have been sent.
  socket->disconnectFromHost();
}

}  // namespace tarnwick::bench
