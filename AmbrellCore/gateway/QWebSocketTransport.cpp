#include "AmbrellCore/gateway/QWebSocketTransport.h"

#include <chrono>

#include <QTimer>

namespace ambrell {

namespace {

// How long a close handshake may take before the connection is dropped.
constexpr std::chrono::seconds kCloseGrace(5);

// The codes an endpoint may put in a close frame; 1005, 1006 and 1015 only ever describe a close.
bool travelsInCloseFrame(int code) {
  return (code >= 1000 && code <= 1003) || (code >= 1007 && code <= 1014) || (code >= 3000 && code <= 4999);
}

}  // namespace

QWebSocketTransport::QWebSocketTransport(Listener listener)
    : listener_(std::move(listener)), socket_(std::make_unique<QWebSocket>()), reports_(std::make_unique<QObject>()) {
  // Queued, so that nothing is reported from inside a call on the transport: QWebSocket signals some
  // of its changes (a disconnect on abort) synchronously.
  QWebSocket* socket = socket_.get();
  QObject* reports = reports_.get();
  QObject::connect(
      socket, &QWebSocket::connected, reports, [this] { if (running_) listener_.opened(); }, Qt::QueuedConnection);
  QObject::connect(
      socket, &QWebSocket::binaryMessageReceived, reports,
      [this](const QByteArray& message) { if (running_) listener_.binaryMessage(message); }, Qt::QueuedConnection);
  QObject::connect(
      socket, &QWebSocket::textMessageReceived, reports,
      [this](const QString& message) { if (running_) listener_.textMessage(message); }, Qt::QueuedConnection);
  QObject::connect(socket, &QWebSocket::disconnected, reports, [this] { reportEnd(); }, Qt::QueuedConnection);
  QObject::connect(
      socket, qOverload<QAbstractSocket::SocketError>(&QWebSocket::error), reports, [this] { handleError(); },
      Qt::QueuedConnection);
}

QWebSocketTransport::~QWebSocketTransport() {
  reports_.reset();
  if (closing_ && socket_->state() != QAbstractSocket::UnconnectedState) {
    // Let the close handshake finish on its own; the grace timer armed by close() ends it otherwise.
    QWebSocket* socket = socket_.release();
    QObject::connect(socket, &QWebSocket::disconnected, socket, &QObject::deleteLater);
    return;
  }
  // Never leave the close to QWebSocket's destructor: it closes with 1001 (going away), which ends
  // the session for the service.
  socket_->abort();
}

QWebSocketTransport::Factory QWebSocketTransport::factory() {
  return [](Listener listener) { return std::make_unique<QWebSocketTransport>(std::move(listener)); };
}

void QWebSocketTransport::open(const QNetworkRequest& request, qint64 maxMessageSize) {
  running_ = true;
  socket_->setMaxAllowedIncomingMessageSize(static_cast<quint64>(maxMessageSize));
  socket_->setMaxAllowedIncomingFrameSize(static_cast<quint64>(maxMessageSize));
  socket_->open(request);
}

std::optional<QString> QWebSocketTransport::sendBinary(const QByteArray& message) {
  if (!running_ || socket_->state() != QAbstractSocket::ConnectedState) {
    return QStringLiteral("the connection is not open");
  }
  if (socket_->sendBinaryMessage(message) < message.size()) {
    return QStringLiteral("the message could not be written: ") + socket_->errorString();
  }
  return std::nullopt;
}

void QWebSocketTransport::close(int code) {
  if (!running_) return;
  if (!travelsInCloseFrame(code) || socket_->state() != QAbstractSocket::ConnectedState) {
    abort();
    return;
  }
  running_ = false;
  closing_ = true;
  socket_->close(static_cast<QWebSocketProtocol::CloseCode>(code));
  QTimer::singleShot(kCloseGrace, socket_.get(), [socket = socket_.get()] { socket->abort(); });
}

void QWebSocketTransport::abort() {
  running_ = false;
  aborted_ = true;
  socket_->abort();
}

void QWebSocketTransport::handleError() {
  if (ended_) return;
  error_ = socket_->errorString();
  // A refused handshake leaves the socket connecting: drop it, and its disconnect reports the end.
  if (socket_->state() != QAbstractSocket::UnconnectedState) {
    socket_->abort();
    return;
  }
  reportEnd();
}

void QWebSocketTransport::reportEnd() {
  if (ended_) return;
  ended_ = true;
  running_ = false;
  if (error_.isEmpty() && socket_->error() != QAbstractSocket::UnknownSocketError) error_ = socket_->errorString();
  if (aborted_ || !error_.isEmpty()) {
    listener_.failed(error_);
    return;
  }
  listener_.closed(socket_->closeCode());
}

}  // namespace ambrell
