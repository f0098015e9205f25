/*
 * Accepts WebSocket clients on one or two loopback ports and keeps the connections, sessions and
 * frame pointers that tests inspect. Either listener feeds accept(), which stores a connection and
 * then starts it, so both addresses share the same sessions. An event travels through dispatch(),
 * which numbers and logs it per session before handing it to that session's open connection.
 * Connections and sessions sit behind unique_ptr, so raw pointers to them survive growth of the
 * vectors. The wait functions poll this state while the event loop runs.
 */
#include "tests/fakeservice/gateway/GatewayServer.h"

#include <algorithm>

#include <QRandomGenerator>
#include <QTcpSocket>
#include <QWebSocket>
#include <QWebSocketServer>

#include "tests/fakeservice/FakeServiceLog.h"
#include "tests/fakeservice/gateway/CloseCodes.h"
#include "tests/fakeservice/model/ServiceModel.h"
#include "tests/support/EventLoop.h"

namespace fakeservice {

GatewayServer::GatewayServer(ServiceModel& model, QObject* parent)
    : QObject(parent),
      model_(model),
      server_(std::make_unique<QWebSocketServer>(QStringLiteral("tarnwick-fakeservice"), QWebSocketServer::NonSecureMode)) {
  connect(server_.get(), &QWebSocketServer::newConnection, this, [this] { accept(*server_, false); });
}

// Connections go first, while the sessions they point to and the servers that created their
// sockets still exist. Default member destruction runs in reverse declaration order and would free
// sessions_ before connections_.
GatewayServer::~GatewayServer() {
  connections_.clear();
  server_->close();
  if (resumeServer_) resumeServer_->close();
}

bool GatewayServer::listen(quint16 port) {
  if (!server_->listen(QHostAddress::LocalHost, port)) return false;
  // With port 0 the system picks a free port, so the real number is read back; url(),
  // stopListening() and resumeListening() all depend on it.
  port_ = server_->serverPort();
  return true;
}

void GatewayServer::stopListening() {
  server_->close();
  // Keep the port bound, but not listening, so that connections are still refused while the system
  // never hands the port to another server asking for a free one (tests run side by side, and a
  // client retrying this port must not reach another test's double).
  portHold_ = std::make_unique<QTcpSocket>();
  if (!portHold_->bind(QHostAddress::LocalHost, port_, QAbstractSocket::ReuseAddressHint)) {
    qCWarning(fakeServiceLog) << "gateway: could not hold the port while not listening:" << portHold_->errorString();
  }
}

bool GatewayServer::resumeListening() {
  if (server_->isListening()) return true;
  // Both sockets allow the address to be shared, so the server listens before the hold lets go.
  const bool listening = server_->listen(QHostAddress::LocalHost, port_);
  portHold_.reset();
  return listening;
}

bool GatewayServer::isListening() const {
  return server_->isListening();
}

QUrl GatewayServer::url() const {
  return QUrl(QStringLiteral("ws://127.0.0.1:%1/").arg(port_));
}

// Calling this again while the second server listens returns true and ignores the port argument.
// The server object and its signal connection are made only once.
bool GatewayServer::listenForResume(quint16 port) {
  if (!resumeServer_) {
    resumeServer_ = std::make_unique<QWebSocketServer>(QStringLiteral("tarnwick-fakeservice"), QWebSocketServer::NonSecureMode);
    connect(resumeServer_.get(), &QWebSocketServer::newConnection, this, [this] { accept(*resumeServer_, true); });
  }
  return resumeServer_->isListening() || resumeServer_->listen(QHostAddress::LocalHost, port);
}

QUrl GatewayServer::resumeUrl() const {
  if (!resumeServer_ || !resumeServer_->isListening()) return url();
  return QUrl(QStringLiteral("ws://127.0.0.1:%1/").arg(resumeServer_->serverPort()));
}

QString GatewayServer::errorString() const {
  return server_->errorString();
}

void GatewayServer::accept(QWebSocketServer& server, bool resumeAddress) {
  while (QWebSocket* socket = server.nextPendingConnection()) {
    // The size is read before the push, so a connection's index equals its position in
    // connections_: the first gets 0. Nothing here removes a connection before the destructor,
    // which keeps indexes and the pointers in frames_ meaningful.
    connections_.push_back(std::make_unique<GatewayConnection>(*this, socket, connections_.size(), resumeAddress));
    qCInfo(fakeServiceLog) << "gateway: connection" << connections_.size() - 1
                           << (resumeAddress ? "at the resume address" : "");
    // Starts only after being stored, so latest() already returns this connection while it greets
    // the client.
    connections_.back()->start();
  }
}

std::vector<const ClientFrame*> GatewayServer::framesWithOp(int op) const {
  std::vector<const ClientFrame*> matching;
  std::copy_if(frames_.begin(), frames_.end(), std::back_inserter(matching), [op](const ClientFrame* frame) { return frame->op == op; });
  return matching;
}

GatewaySession& GatewayServer::createSession(const std::string& token, bool bot) {
  auto session = std::make_unique<GatewaySession>();
  auto* random = QRandomGenerator::global();
  // Each 64-bit half is padded to 16 hex digits, so the id is always 32 characters; a half of
  // 0xabc becomes 0000000000000abc.
  session->id = QString::number(random->generate64(), 16).rightJustified(16, u'0').toStdString() +
                QString::number(random->generate64(), 16).rightJustified(16, u'0').toStdString();
  session->token = token;
  session->bot = bot;
  sessions_.push_back(std::move(session));
  return *sessions_.back();
}

// Invalidated sessions are found too, because they stay in sessions_; whether one may be resumed
// depends on its valid flag.
GatewaySession* GatewayServer::findSession(const std::string& id) {
  for (auto& session : sessions_)
    if (session->id == id) return session.get();
  return nullptr;
}

void GatewayServer::dispatch(const std::string& event, const boost::json::value& data) {
  for (auto& session : sessions_)
    if (session->valid) dispatch(*session, event, data);
}

// Does not look at the valid flag; the overload for all sessions filters on it before calling
// this.
void GatewayServer::dispatch(GatewaySession& session, const std::string& event, const boost::json::value& data) {
  // Numbers are counted per session and start at 1, so one event can carry different numbers in
  // different sessions.
  const int64_t seq = ++session.seq;
  session.log.push_back({seq, event, data});
  // After 1001 dispatches the log holds numbers 2 to 1001, and number 1 can no longer be replayed.
  if (session.log.size() > GatewaySession::replayLimit) session.log.pop_front();
  if (session.connection && session.connection->isOpen()) session.connection->sendDispatch(seq, event, data);
}

void GatewayServer::invalidateSessions() {
  for (auto& session : sessions_) session->valid = false;
}

void GatewayServer::revokeToken(const std::string& token) {
  for (auto& session : sessions_) {
    if (session->token != token) continue;
    // Cleared before closing, so the session already counts as ended while the close is under way.
    session->valid = false;
    if (session->connection) session->connection->close(gatewayClose::authenticationFailed);
  }
}

// Counts every connection accepted so far, including ones that have since closed, so a test
// waiting for a reconnect asks for 2, not 1.
bool GatewayServer::waitForConnections(std::size_t count, std::chrono::milliseconds timeout) {
  return tarnwick::test::waitUntil([&] { return connections_.size() >= count; }, timeout);
}

const ClientFrame* GatewayServer::waitForFrame(int op, std::size_t nth, std::chrono::milliseconds timeout) {
  const ClientFrame* found = nullptr;
  tarnwick::test::waitUntil(
      [&] {
        const auto matching = framesWithOp(op);
        // Frames that arrived before the call count as well. With nth 2 the result is matching[1];
        // nth 0 matches nothing and runs into the time-out.
        if (matching.size() >= nth && nth > 0) found = matching[nth - 1];
        return found != nullptr;
      },
      timeout);
  return found;
}

}  // namespace fakeservice
