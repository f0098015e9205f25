#pragma once

#include <functional>
#include <memory>
#include <optional>

#include <QByteArray>
#include <QNetworkRequest>
#include <QString>

namespace ambrell {

// One WebSocket connection, from opening to its end, as the gateway socket drives it. A transport is
// made for one connection and never reopened.
//
// Reports come later from the event loop, never from inside a call on the transport. After `close`
// or `abort` no message is reported any more, only the end.
class SocketTransport {
 public:
  struct Listener {
    std::function<void()> opened;
    std::function<void(const QByteArray&)> binaryMessage;
    std::function<void(const QString&)> textMessage;
    // The connection ended with a close handshake carrying this code (the peer's, or the echo of ours).
    std::function<void(int closeCode)> closed;
    // The connection ended without one: it failed, or was aborted. The description may be empty.
    std::function<void(const QString& error)> failed;
  };

  // Makes the transport of the next connection; it reports to `listener` until it is destroyed.
  using Factory = std::function<std::unique_ptr<SocketTransport>(Listener listener)>;

  virtual ~SocketTransport() = default;

  // Starts connecting. Incoming messages larger than `maxMessageSize` bytes end the connection.
  virtual void open(const QNetworkRequest& request, qint64 maxMessageSize) = 0;
  // From `open` until the end is reported or `close`/`abort` is called.
  virtual bool isRunning() const = 0;
  // Sends one binary message; an error description when it could not be handed to the connection.
  virtual std::optional<QString> sendBinary(const QByteArray& message) = 0;
  // Ends the connection with a close handshake. Codes that may not travel in a close frame (1005,
  // 1006, 1015) end it abruptly, as `abort` does.
  virtual void close(int code) = 0;
  // Drops the connection at once, without a close handshake.
  virtual void abort() = 0;
};

}  // namespace ambrell
