#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include <QObject>
#include <QString>
#include <QUrl>

#include <boost/json/value.hpp>

#include "tests/fakeservice/gateway/ClientFrame.h"
#include "tests/fakeservice/gateway/GatewayConnection.h"
#include "tests/fakeservice/gateway/GatewayScript.h"
#include "tests/fakeservice/gateway/GatewaySession.h"

class QTcpSocket;
class QWebSocketServer;

namespace fakeservice {

class ServiceModel;

// The gateway half of the double: a WebSocket server on 127.0.0.1 that speaks the service's
// gateway protocol over the shared world. It runs on the thread that creates it, inside that
// thread's event loop.
class GatewayServer : public QObject {
  Q_OBJECT

 public:
  static constexpr std::chrono::milliseconds defaultWait{5000};

  explicit GatewayServer(ServiceModel& model, QObject* parent = nullptr);
  ~GatewayServer() override;

  bool listen(quint16 port = 0);
  // Refuses new connections (they are refused by the system, as by a service that is down);
  // connections already open stay.
  void stopListening();
  // Listens again on the same port.
  bool resumeListening();
  bool isListening() const;
  quint16 port() const { return port_; }
  QUrl url() const;
  // A second address of the same gateway, which READY then names as the place to resume (without it,
  // READY names the gateway's own address). Connections to either address are the same gateway's.
  bool listenForResume(quint16 port = 0);
  QUrl resumeUrl() const;
  QString errorString() const;

  GatewayScript& script() { return script_; }
  ServiceModel& model() { return model_; }

  const std::vector<std::unique_ptr<GatewayConnection>>& connections() const { return connections_; }
  GatewayConnection* latest() const { return connections_.empty() ? nullptr : connections_.back().get(); }
  // Every message the clients sent, over all connections, in arrival order.
  const std::vector<const ClientFrame*>& frames() const { return frames_; }
  std::vector<const ClientFrame*> framesWithOp(int op) const;

  const std::vector<std::unique_ptr<GatewaySession>>& sessions() const { return sessions_; }
  // Sends an event to every valid session; a session whose client is away keeps it for replay.
  void dispatch(const std::string& event, const boost::json::value& data);
  void dispatch(GatewaySession& session, const std::string& event, const boost::json::value& data);
  // Forgets every session, so that resuming any of them fails.
  void invalidateSessions();
  // Ends the sessions of a logged-out token: they cannot be resumed, and their open connections
  // close with 4004.
  void revokeToken(const std::string& token);

  // Waiting, for tests: each runs the event loop until the thing happened or the time is up.
  bool waitForConnections(std::size_t count, std::chrono::milliseconds timeout = defaultWait);
  // The nth (from 1) client message with the opcode, over all connections; none on time-out.
  const ClientFrame* waitForFrame(int op, std::size_t nth = 1, std::chrono::milliseconds timeout = defaultWait);

 private:
  friend class GatewayConnection;

  void accept(QWebSocketServer& server, bool resumeAddress);
  void record(const ClientFrame& frame) { frames_.push_back(&frame); }
  GatewaySession& createSession(const std::string& token, bool bot);
  GatewaySession* findSession(const std::string& id);

  ServiceModel& model_;
  GatewayScript script_;
  std::unique_ptr<QWebSocketServer> server_;
  std::unique_ptr<QWebSocketServer> resumeServer_;
  std::unique_ptr<QTcpSocket> portHold_;  // while not listening
  quint16 port_ = 0;
  std::vector<std::unique_ptr<GatewayConnection>> connections_;
  std::vector<std::unique_ptr<GatewaySession>> sessions_;
  std::vector<const ClientFrame*> frames_;
};

}  // namespace fakeservice
