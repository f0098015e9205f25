#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <QByteArray>
#include <QNetworkRequest>
#include <QObject>
#include <QUrl>
#include <QUrlQuery>

#include <boost/json/object.hpp>
#include <boost/json/value.hpp>

#include "tests/fakeservice/gateway/ClientFrame.h"

class QWebSocket;

namespace tarnwick::test {
class ZlibStreamWriter;
}

namespace fakeservice {

class GatewayServer;
struct GatewayClose;
struct GatewaySession;

// One client connection of the gateway: it answers the client as the service does (HELLO,
// heartbeat acknowledgements, READY after IDENTIFY, replay and RESUMED after RESUME), records
// every message the client sends, and lets a test drive it (requests, invalid sessions, any
// frame or bytes, closes with any code, an abort of the TCP connection).
class GatewayConnection : public QObject {
  Q_OBJECT

 public:
  GatewayConnection(GatewayServer& server, QWebSocket* socket, std::size_t index, bool resumeAddress = false);
  ~GatewayConnection() override;

  // The handshake as the client made it.
  QUrl requestUrl() const;
  QUrlQuery query() const;
  QByteArray header(const QByteArray& name) const;
  QByteArray userAgent() const { return header("User-Agent"); }
  std::optional<int> version() const;
  bool compressed() const { return stream_ != nullptr; }
  // Whether the client came to the gateway's resume address (GatewayServer::listenForResume).
  bool atResumeAddress() const { return resumeAddress_; }

  const std::deque<ClientFrame>& frames() const { return frames_; }
  GatewaySession* session() const { return session_; }
  bool isOpen() const { return open_; }
  // How the connection ended: the close code of the closing handshake, whichever side began it;
  // none while open and none when the TCP connection ended without one. As at the service, a client
  // that closes with 1000 or 1001 ends its session: it can no longer be resumed.
  std::optional<int> closeCode() const { return closeCode_; }

  void sendHello();
  void sendHello(int64_t heartbeatInterval);
  void requestHeartbeat();
  void sendHeartbeatAck();
  void requestReconnect();
  // Op 9; a session that may not be resumed is forgotten, so a later RESUME of it fails too.
  void invalidateSession(bool resumable);
  // Any frame, text or bytes. Frames and text go the way the connection sends everything
  // (compressed or not, as the script says); bytes go out as one binary message unchanged.
  void sendFrame(const boost::json::object& frame);
  void sendText(std::string_view text);
  void sendBinary(const QByteArray& bytes);
  // Damages the next compressed message so that inflating it fails.
  void corruptNextMessage() { corruptNext_ = true; }
  // Codes that a close frame cannot carry (1005, 1006, 1015 and anything outside 1000-4999)
  // end the TCP connection instead.
  void close(int code, const QString& reason = {});
  void close(const GatewayClose& standard);
  void abort();

 private:
  friend class GatewayServer;

  // Checks the requested version and greets the client as the script says.
  void start();
  void receive(const QByteArray& message, bool binary);
  void handle(const ClientFrame& frame);
  void answerHeartbeat();
  // The payload of an IDENTIFY or RESUME, or none after closing the connection because the
  // connection already has a session or the payload is no object.
  const boost::json::object* sessionPayload(const boost::json::value& d);
  void identify(const boost::json::value& d);
  void resume(const boost::json::value& d);
  void sendDispatch(int64_t seq, const std::string& event, const boost::json::value& data);
  void sendControl(int op, const boost::json::value& d);
  void transmit(std::string_view text);
  void ended();

  GatewayServer& server_;
  QWebSocket* socket_;
  std::size_t index_;
  bool resumeAddress_;
  QNetworkRequest handshake_;
  std::unique_ptr<tarnwick::test::ZlibStreamWriter> stream_;
  std::deque<ClientFrame> frames_;
  GatewaySession* session_ = nullptr;
  bool open_ = true;
  bool closeHandshake_ = false;
  bool aborted_ = false;
  bool closedHere_ = false;  // this side began the closing handshake
  bool corruptNext_ = false;
  bool streamStarted_ = false;
  std::optional<int> closeCode_;
};

}  // namespace fakeservice
