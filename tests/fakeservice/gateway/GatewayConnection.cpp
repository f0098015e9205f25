/*
 * Plays the service's side of one client's WebSocket: it greets the client, decodes and records
 * what arrives, and answers by opcode. A connection starts without a session and gains one through
 * identify or resume; the session belongs to the server and can outlive the connection, which is
 * what makes resuming possible. Outgoing frames pass through transmit(), which applies the
 * compression the client asked for and the framing the server's script sets. Closing, aborting and
 * the end of the socket leave flags that ended() reads to decide whether the session survives.
 */
#include "tests/fakeservice/gateway/GatewayConnection.h"

#include <algorithm>

#include <QTimer>
#include <QWebSocket>

#include <boost/json.hpp>

#include "tests/fakeservice/FakeServiceLog.h"
#include "tests/fakeservice/gateway/CloseCodes.h"
#include "tests/fakeservice/gateway/GatewayServer.h"
#include "tests/fakeservice/gateway/Opcodes.h"
#include "tests/fakeservice/gateway/ReadyPayloads.h"
#include "tests/fakeservice/model/JsonAccess.h"
#include "tests/fakeservice/model/ServiceModel.h"
#include "tests/fakeservice/model/WireText.h"
#include "tests/support/ZlibStreamWriter.h"

namespace fakeservice {

namespace json = boost::json;

namespace {

// A closing handshake cannot carry the codes that WebSocket reserves for local reporting or leaves
// undefined. 4004 passes; 1006, which means that no close frame came, does not, and close() then
// drops the connection instead.
bool closeFrameCanCarry(int code) {
  return code >= 1000 && code <= 4999 && code != 1004 && code != 1005 && code != 1006 && code != 1015;
}

// A message that fails a check comes back with its text but with decoded false and op -1, and
// handle() closes on it. {"op":1,"d":5} gives op 1, d 5 and no s; an op written as 1.0 parses as a
// double and is refused.
ClientFrame decode(std::size_t connection, const QByteArray& message, bool binary) {
  ClientFrame frame;
  frame.connection = connection;
  frame.binary = binary;
  frame.text = message.toStdString();
  json::error_code error;
  const json::value value = json::parse(frame.text, error);
  if (error || !value.is_object()) return frame;
  const auto& object = value.get_object();
  const auto* op = object.if_contains("op");
  if (!op || !op->is_int64()) return frame;
  frame.decoded = true;
  frame.op = int(op->get_int64());
  if (const auto* d = object.if_contains("d")) frame.d = *d;
  if (const auto* s = object.if_contains("s"); s && s->is_int64()) frame.s = s->get_int64();
  return frame;
}

}  // namespace

GatewayConnection::GatewayConnection(GatewayServer& server, QWebSocket* socket, std::size_t index, bool resumeAddress)
    : server_(server), socket_(socket), index_(index), resumeAddress_(resumeAddress), handshake_(socket->request()) {
  // As the socket's parent, the connection deletes it in its own destruction.
  socket_->setParent(this);
  // One writer serves the whole connection, because zlib-stream is a single stream in which later
  // messages can refer back to earlier ones.
  if (query().queryItemValue(QStringLiteral("compress")) == QLatin1String("zlib-stream"))
    stream_ = std::make_unique<tarnwick::test::ZlibStreamWriter>();
  connect(socket_, &QWebSocket::textMessageReceived, this,
          [this](const QString& message) { receive(message.toUtf8(), false); });
  connect(socket_, &QWebSocket::binaryMessageReceived, this,
          [this](const QByteArray& message) { receive(message, true); });
  // Qt reports close code 1000 also when the TCP connection just ended; only a closing handshake,
  // which announces itself (as does an abort from this side), has a code.
  connect(socket_, &QWebSocket::aboutToClose, this, [this] { closeHandshake_ = true; });
  connect(socket_, &QWebSocket::disconnected, this, &GatewayConnection::ended);
}

GatewayConnection::~GatewayConnection() {
  // Disconnecting comes first, so that the abort cannot call ended() on an object that is being
  // destroyed.
  QObject::disconnect(socket_, nullptr, this, nullptr);
  if (open_) socket_->abort();
}

QUrl GatewayConnection::requestUrl() const {
  return socket_->requestUrl();
}

QUrlQuery GatewayConnection::query() const {
  return QUrlQuery(requestUrl());
}

QByteArray GatewayConnection::header(const QByteArray& name) const {
  return handshake_.rawHeader(name);
}

// Empty when the address has no "v" or one that is not a number; start() treats that like a
// version out of range.
std::optional<int> GatewayConnection::version() const {
  bool ok = false;
  const int version = query().queryItemValue(QStringLiteral("v")).toInt(&ok);
  return ok ? std::optional<int>(version) : std::nullopt;
}

void GatewayConnection::start() {
  const auto& script = server_.script();
  const auto requested = version();
  if (!requested || *requested < script.lowestVersion || *requested > script.highestVersion) {
    close(gatewayClose::invalidVersion);
    return;
  }
  // An unset delay means that no hello is sent by itself, a zero delay sends it within this call,
  // and a longer one waits on a timer. The timer is bound to this object, so it does not fire
  // after the connection is gone.
  if (!script.helloDelay) return;
  if (script.helloDelay->count() == 0) {
    sendHello();
    return;
  }
  QTimer::singleShot(*script.helloDelay, this, [this] { sendHello(); });
}

void GatewayConnection::receive(const QByteArray& message, bool binary) {
  frames_.push_back(decode(index_, message, binary));
  // The frame is recorded before it is handled, so even one that gets the connection closed can be
  // found in the server's record.
  server_.record(frames_.back());
  handle(frames_.back());
}

void GatewayConnection::handle(const ClientFrame& frame) {
  if (!frame.decoded) {
    qCWarning(fakeServiceLog) << "gateway: a client message is no gateway frame; closing with 4002";
    close(gatewayClose::decodeError);
    return;
  }
  switch (frame.op) {
    case opcode::heartbeat:
      answerHeartbeat();
      return;
    case opcode::identify:
      identify(frame.d);
      return;
    case opcode::resume:
      resume(frame.d);
      return;
    case opcode::presenceUpdate:
    case opcode::voiceStateUpdate:
    case opcode::requestGuildMembers:
    case opcode::subscribeGuildEvents:
      // With a session these frames get no answer; they are only recorded.
      if (!session_) close(gatewayClose::notAuthenticated);
      return;
    default:
      qCWarning(fakeServiceLog) << "gateway: unknown opcode" << frame.op << "; closing with 4001";
      close(gatewayClose::unknownOpcode);
  }
}

// Heartbeats need no session, so a client may send them before it identifies. The script decides
// whether the answer comes at once, late or not at all.
void GatewayConnection::answerHeartbeat() {
  const auto& script = server_.script();
  switch (script.ack) {
    case GatewayScript::Ack::answer:
      sendHeartbeatAck();
      return;
    case GatewayScript::Ack::drop:
      return;
    case GatewayScript::Ack::delay:
      QTimer::singleShot(script.ackDelay, this, [this] { sendHeartbeatAck(); });
      return;
  }
}

// The checks that identify and resume share. On null the connection has already been told to close
// and the caller just returns. The result points into the given value and lives no longer than it.
const json::object* GatewayConnection::sessionPayload(const json::value& d) {
  if (session_) {
    close(gatewayClose::alreadyAuthenticated);
    return nullptr;
  }
  if (!d.is_object()) {
    close(gatewayClose::decodeError);
    return nullptr;
  }
  return &d.get_object();
}

void GatewayConnection::identify(const json::value& d) {
  const json::object* opened = sessionPayload(d);
  if (!opened) return;
  const auto& payload = *opened;
  const std::string token = textAt(payload, "token");
  auto& model = server_.model();
  if (!model.acceptsToken(token)) {
    close(gatewayClose::authenticationFailed);
    return;
  }
  // A payload with "intents" is taken as a bot's, whatever the value. It selects the form of READY
  // and what follows it.
  const bool bot = payload.contains("intents");
  const std::string accountID = model.accountOf(token);
  model.noteSessionOpened();
  GatewaySession& session = server_.createSession(token, bot);
  // Session and connection point at each other before the first dispatch. ended() compares the two
  // to see whether the session is still its own.
  session.connection = this;
  session_ = &session;
  const std::string resumeURL = server_.resumeUrl().toString().toStdString();
  const int apiVersion = version().value_or(server_.script().lowestVersion);
  if (bot) {
    const auto* shard = payload.if_contains("shard");
    server_.dispatch(session, "READY", ReadyPayloads::bot(model, accountID, apiVersion, session.id, resumeURL,
                                                       shard ? *shard : json::value()));
    // A bot gets its guilds as separate events after READY.
    for (auto& guild : ReadyPayloads::botGuildCreates(model, accountID)) server_.dispatch(session, "GUILD_CREATE", guild);
    return;
  }
  server_.dispatch(session, "READY", ReadyPayloads::user(model, accountID, apiVersion, session.id, resumeURL));
  server_.dispatch(session, "READY_SUPPLEMENTAL", ReadyPayloads::supplemental(model, accountID));
}

void GatewayConnection::resume(const json::value& d) {
  const json::object* opened = sessionPayload(d);
  if (!opened) return;
  const auto& payload = *opened;
  const std::string token = textAt(payload, "token");
  GatewaySession* session = server_.findSession(textAt(payload, "session_id"));
  // A refused resume leaves the connection open and without a session, so the client can identify
  // on it next.
  if (!session || !session->valid || session->token != token || !server_.model().acceptsToken(token)) {
    sendControl(opcode::invalidSession, false);
    return;
  }
  const auto* seqValue = payload.if_contains("seq");
  // A missing or non-integer seq counts as 0, which asks for the session's events from the
  // beginning.
  const int64_t seen = seqValue && seqValue->is_int64() ? seqValue->get_int64() : 0;
  if (seen > session->seq || seen < 0) {
    close(gatewayClose::invalidSeq);
    return;
  }
  // The oldest kept event must directly follow the last one seen. With a log that starts at 5, a
  // client that saw 4 can resume, but one that saw 3 has lost event 4.
  if (!session->log.empty() && session->log.front().seq > seen + 1) {
    // The events the client missed are no longer kept: the session cannot be resumed.
    session->valid = false;
    sendControl(opcode::invalidSession, false);
    return;
  }
  // This close comes from our side, so closedHere_ keeps ended() from invalidating the session
  // over code 1000.
  if (GatewayConnection* previous = session->connection; previous && previous != this)
    previous->close(1000, QStringLiteral("Session resumed elsewhere."));
  session->connection = this;
  session_ = session;
  // Missed events keep their original numbers and come before RESUMED: a client that saw 3 of 5
  // gets 4 and 5 first. The ready events are skipped, since they belong to identifying.
  for (const auto& missed : session->log)
    if (missed.seq > seen && missed.event != "READY" && missed.event != "READY_SUPPLEMENTAL")
      sendDispatch(missed.seq, missed.event, missed.data);
  server_.dispatch(*session, "RESUMED", json::object());
}

void GatewayConnection::sendHello() {
  sendHello(server_.script().heartbeatInterval);
}

void GatewayConnection::sendHello(int64_t heartbeatInterval) {
  sendControl(opcode::hello, json::object{{"heartbeat_interval", heartbeatInterval}});
}

void GatewayConnection::requestHeartbeat() {
  sendControl(opcode::heartbeat, nullptr);
}

void GatewayConnection::sendHeartbeatAck() {
  sendControl(opcode::heartbeatAck, nullptr);
}

void GatewayConnection::requestReconnect() {
  sendControl(opcode::reconnect, nullptr);
}

void GatewayConnection::invalidateSession(bool resumable) {
  sendControl(opcode::invalidSession, resumable);
  // A session that cannot be resumed is marked and unlinked, so a later resume with its id is
  // refused. A resumable one stays as it is.
  if (!resumable && session_) {
    session_->valid = false;
    session_->connection = nullptr;
  }
}

void GatewayConnection::sendFrame(const json::object& frame) {
  transmit(wireText(frame));
}

void GatewayConnection::sendText(std::string_view text) {
  transmit(text);
}

// These bytes bypass the compressor and the script's framing, whereas sendText() goes through
// both.
void GatewayConnection::sendBinary(const QByteArray& bytes) {
  if (open_) socket_->sendBinaryMessage(bytes);
}

void GatewayConnection::sendDispatch(int64_t seq, const std::string& event, const json::value& data) {
  sendFrame({{"t", event}, {"s", seq}, {"op", opcode::dispatch}, {"d", data}});
}

void GatewayConnection::sendControl(int op, const json::value& d) {
  sendFrame({{"t", nullptr}, {"s", nullptr}, {"op", op}, {"d", d}});
}

void GatewayConnection::transmit(std::string_view text) {
  if (!open_) return;
  const auto& script = server_.script();
  // The choice of text comes before compressing. Text the client never receives compressed must
  // not enter the stream, or later messages could refer to data it lacks.
  if (!stream_ || script.frames == GatewayScript::Frames::text) {
    socket_->sendTextMessage(QString::fromUtf8(text.data(), qsizetype(text.size())));
    return;
  }
  QByteArray bytes = QByteArray::fromStdString(stream_->message(text));
  if (corruptNext_) {
    // The first byte of a block holds its type; 0xFF names the reserved type, which no inflater
    // accepts. The first message opens with the two-byte stream header.
    corruptNext_ = false;
    const qsizetype blockStart = streamStarted_ ? 0 : 2;
    if (bytes.size() > blockStart) bytes[blockStart] = char(0xFF);
  }
  streamStarted_ = true;
  if (script.frames != GatewayScript::Frames::split) {
    socket_->sendBinaryMessage(bytes);
    return;
  }
  const qsizetype pieces = std::max(2, script.splitPieces);
  // Rounding up keeps the remainder in the last piece: 10 bytes in 3 pieces go out as 4, 4 and 2.
  // A short message can give fewer pieces than asked, as 4 bytes in 3 pieces give 2 and 2.
  const qsizetype pieceSize = std::max<qsizetype>(1, (bytes.size() + pieces - 1) / pieces);
  for (qsizetype offset = 0; offset < bytes.size(); offset += pieceSize) socket_->sendBinaryMessage(bytes.mid(offset, pieceSize));
}

void GatewayConnection::close(const GatewayClose& standard) {
  close(standard.code, QString::fromLatin1(standard.reason));
}

void GatewayConnection::close(int code, const QString& reason) {
  if (!open_) return;
  if (!closeFrameCanCarry(code)) {
    abort();
    return;
  }
  // Set before the socket closes, so that ended() knows this side began it.
  closedHere_ = true;
  socket_->close(QWebSocketProtocol::CloseCode(code), reason);
}

void GatewayConnection::abort() {
  if (!open_) return;
  // Set before the abort, which may report the disconnection at once, so that ended() records no
  // close code.
  aborted_ = true;
  socket_->abort();
}

void GatewayConnection::ended() {
  if (!open_) return;
  // From here on sending, closing and aborting do nothing, and a second call returns above.
  open_ = false;
  if (closeHandshake_ && !aborted_) closeCode_ = int(socket_->closeCode());
  // A session that another connection has resumed is left alone. After a dropped connection there
  // is no close code, so the session stays valid and can be resumed.
  if (session_ && session_->connection == this) {
    session_->connection = nullptr;
    // The client said it is done with the session (1000 or 1001): it is over, as at the service.
    if (closeCode_ && !closedHere_ && (*closeCode_ == 1000 || *closeCode_ == 1001)) session_->valid = false;
  }
}

}  // namespace fakeservice
