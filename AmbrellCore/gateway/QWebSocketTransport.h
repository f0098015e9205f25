#pragma once

#include <memory>

#include <QObject>
#include <QWebSocket>

#include "AmbrellCore/gateway/SocketTransport.h"

namespace ambrell {

// A SocketTransport over QWebSocket, on the thread that creates it.
class QWebSocketTransport final : public SocketTransport {
 public:
  explicit QWebSocketTransport(Listener listener);
  ~QWebSocketTransport() override;

  void open(const QNetworkRequest& request, qint64 maxMessageSize) override;
  bool isRunning() const override { return running_; }
  std::optional<QString> sendBinary(const QByteArray& message) override;
  void close(int code) override;
  void abort() override;

  static Factory factory();

 private:
  void reportEnd();
  void handleError();

  Listener listener_;
  std::unique_ptr<QWebSocket> socket_;
  // The receiver of every report: destroying it drops the reports still queued.
  std::unique_ptr<QObject> reports_;
  bool running_ = false;
  bool ended_ = false;
  bool aborted_ = false;
  bool closing_ = false;
  QString error_;
};

}  // namespace ambrell
