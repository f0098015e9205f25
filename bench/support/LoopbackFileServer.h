#pragma once

#include <QByteArray>
#include <QHash>
#include <QTcpServer>
#include <QUrl>

class QTcpSocket;

namespace tarnwick::bench {

// A small HTTP server on 127.0.0.1 (a free port) that answers GET requests for the files it was
// given, by path, and 404 for anything else. One request per connection: each answer closes it.
class LoopbackFileServer : public QObject {
 public:
  struct File {
    QByteArray contentType;
    QByteArray body;
  };

  LoopbackFileServer();

  bool start() { return server_.listen(QHostAddress::LocalHost, 0); }
  void add(const QString& path, File file) { files_.insert(path, std::move(file)); }
  QUrl url(const QString& path) const;

 private:
  void answer(QTcpSocket* socket);

  QTcpServer server_;
  QHash<QString, File> files_;
};

}  // namespace tarnwick::bench
