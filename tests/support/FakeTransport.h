#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QMetaObject>
#include <QObject>

#include "AmbrellCore/gateway/SocketTransport.h"

namespace tarnwick::test {

// Connections without a network: each one the socket opens is recorded, and the test plays the
// server's side on it. A connection stays inspectable after the socket has dropped its transport.
class FakeTransports {
 public:
  struct Connection {
    ambrell::SocketTransport::Listener listener;
    QNetworkRequest request;
    qint64 maxMessageSize = 0;
    bool running = false;
    bool destroyed = false;
    std::vector<std::string> sent;
    std::optional<int> closedWith;  // the code of the socket's own close
    bool aborted = false;
    std::optional<QString> failSendsWith;

    // The server's side. Each report goes to the socket at once, as the event loop would deliver it.
    void opens() { listener.opened(); }
    void sendsText(const std::string& json) { if (running) listener.textMessage(QString::fromStdString(json)); }
    void sendsBinary(const std::string& bytes) { if (running) listener.binaryMessage(QByteArray::fromStdString(bytes)); }
    void closes(int code) {
      running = false;
      listener.closed(code);
    }
    void fails(const QString& error) {
      running = false;
      listener.failed(error);
    }
  };

  ambrell::SocketTransport::Factory factory() {
    return [this](ambrell::SocketTransport::Listener listener) {
      auto connection = std::make_shared<Connection>();
      connection->listener = std::move(listener);
      connections.push_back(connection);
      return std::make_unique<Transport>(connection);
    };
  }

  Connection& latest() { return *connections.back(); }

  std::vector<std::shared_ptr<Connection>> connections;

 private:
  class Transport final : public ambrell::SocketTransport {
   public:
    explicit Transport(std::shared_ptr<Connection> connection) : connection_(std::move(connection)) {}
    ~Transport() override { connection_->destroyed = true; }

    void open(const QNetworkRequest& request, qint64 maxMessageSize) override {
      connection_->request = request;
      connection_->maxMessageSize = maxMessageSize;
      connection_->running = true;
    }
    bool isRunning() const override { return connection_->running; }
    std::optional<QString> sendBinary(const QByteArray& message) override {
      if (connection_->failSendsWith) return connection_->failSendsWith;
      connection_->sent.push_back(message.toStdString());
      return std::nullopt;
    }
    // Like a real connection, the end of the socket's own close is reported later, from the event loop.
    void close(int code) override {
      if (!connection_->running) return;
      connection_->running = false;
      connection_->closedWith = code;
      const bool handshake = code != 1005 && code != 1006 && code != 1015;
      report([connection = connection_, code, handshake] {
        if (handshake) connection->listener.closed(code);
        else connection->listener.failed(QString());
      });
    }
    void abort() override {
      connection_->running = false;
      connection_->aborted = true;
      report([connection = connection_] { connection->listener.failed(QString()); });
    }

   private:
    template <class Report>
    void report(Report report) {
      QMetaObject::invokeMethod(reports_.get(), std::move(report), Qt::QueuedConnection);
    }

    std::shared_ptr<Connection> connection_;
    std::unique_ptr<QObject> reports_ = std::make_unique<QObject>();
  };
};

}  // namespace tarnwick::test
