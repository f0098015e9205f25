#include "AmbrellCore/gateway/RobustWebSocket.h"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <variant>

#include <QCoreApplication>
#include <QMetaObject>
#include <QRandomGenerator>

#include "AmbrellCore/coding/JSONDecoder.h"
#include "AmbrellCore/config/AmbrellConfig.h"
#include "AmbrellCore/gateway/GatewayCloseCode.h"
#include "AmbrellCore/gateway/GatewayHeartbeat.h"
#include "AmbrellCore/gateway/GatewayResume.h"
#include "AmbrellCore/gateway/QWebSocketTransport.h"
#include "AmbrellCore/gateway/QtTimerSource.h"
#include "AmbrellCore/gateway/SystemReachabilityMonitor.h"
#include "AmbrellCore/util/Overloaded.h"

namespace ambrell {

namespace {

constexpr int kNormalClosure = 1000;
constexpr int kAbnormalClosure = 1006;
constexpr int kAuthenticationFailed = static_cast<int>(GatewayCloseCode::authenthicationFail);

// From this consecutive attempt on, every attempt also reports the session as invalid.
constexpr int kAttemptsBeforeGivingUpTheSession = 8;
// The server's heartbeat intervals that make sense; anything else is a broken hello.
constexpr int64_t kShortestHeartbeatMs = 1000;
constexpr int64_t kLongestHeartbeatMs = 10 * 60 * 1000;
// An acknowledgement is awaited for this share of the interval.
constexpr double kAckTimeoutShare = 0.25;
// The interval of the heartbeat that tests the connection when the network goes away (4 s to answer).
constexpr RobustWebSocket::Seconds kExpeditedBeatInterval(16.0);
// The random delay of the reopen after an invalid session.
constexpr double kReopenLowest = 1.0;
constexpr double kReopenHighest = 5.0;
// What a user account announces it supports.
constexpr int64_t kUserCapabilities = 8189;

// Only the event name of a frame, for the log line of a frame that failed to decode.
struct FrameEventName {
  std::optional<std::string> t;
  static constexpr auto codingFields() { return std::tuple{json::field("t", &FrameEventName::t)}; }
};

// The endpoint to resume a session at, from the address its READY named: that address without query or
// fragment. A RESUME carries the token, so only a wss:// address is taken, or a ws:// one when the
// configured gateway is itself ws:// (a local service).
std::optional<std::string> resumeEndpointFrom(const std::string& named, const std::string& configuredEndpoint) {
  const QUrl url(QString::fromStdString(named), QUrl::StrictMode);
  if (!url.isValid() || url.host().isEmpty() || !url.userInfo().isEmpty()) return std::nullopt;
  const QString scheme = url.scheme().toLower();
  const bool configuredPlain = QUrl(QString::fromStdString(configuredEndpoint)).scheme().toLower() == QLatin1String("ws");
  if (scheme != QLatin1String("wss") && !(scheme == QLatin1String("ws") && configuredPlain)) return std::nullopt;
  QUrl endpoint = url.adjusted(QUrl::RemoveQuery | QUrl::RemoveFragment);
  if (endpoint.path().isEmpty()) endpoint.setPath(QStringLiteral("/"));
  return endpoint.toString(QUrl::FullyEncoded).toStdString();
}

std::string eventNameOf(std::string_view json) {
  try {
    return JSONDecoder().decode<FrameEventName>(json).t.value_or("none");
  } catch (const DecodingError&) {
    return "unreadable";
  }
}

}  // namespace

const Logger RobustWebSocket::log("RobustWebSocket");

template <class Dispatch, class... Args>
void RobustWebSocket::report(const Dispatch& dispatch, Args&&... args) {
  dispatch.notify(std::forward<Args>(args)...);
  if (!inflateOffThread_) return;
  ++*reportsInFlight_;
  // Posted after the report's deliveries, so it runs once they have.
  QMetaObject::invokeMethod(
      QCoreApplication::instance(), [inFlight = reportsInFlight_] { --*inFlight; }, Qt::QueuedConnection);
}

RobustWebSocket::Environment RobustWebSocket::Environment::system() {
  return Environment{QWebSocketTransport::factory(), std::make_shared<QtTimerSource>(),
                     [] { return QRandomGenerator::global()->generateDouble(); },
                     std::make_unique<SystemReachabilityMonitor>(), true};
}

std::optional<RobustWebSocket::Seconds> RobustWebSocket::defaultReconnectInterval(std::optional<int> closeCode,
                                                                                 int attempt) {
  if (closeCode && (*closeCode == 1008 || *closeCode == 1011 || *closeCode == kAuthenticationFailed)) {
    return std::nullopt;
  }
  return Seconds(std::min(60.0, 1.1 * std::pow(2.0, attempt) + 1.6));
}

RobustWebSocket::RobustWebSocket(Secret token, Seconds timeout, qint64 maxMessageSize,
                                 ReconnectInterval reconnectIntClosure, Environment environment)
    : token_(std::move(token)),
      timeout_(timeout),
      maxMsgSize_(maxMessageSize),
      reconnectInterval_(std::move(reconnectIntClosure)),
      transportFactory_(std::move(environment.transportFactory)),
      timers_(std::move(environment.timers)),
      random_(std::move(environment.random)),
      reachability_(std::move(environment.reachability)),
      inflateOffThread_(environment.inflateOffThread) {
  connect();
}

RobustWebSocket::~RobustWebSocket() { close(kNormalClosure); }

// ---- connections -------------------------------------------------------------------------------

void RobustWebSocket::open() {
  if (socket_ && socket_->isRunning()) return;
  pendingReconnect_.reset();
  pendingReopen_.reset();
  explicitlyClosed_ = false;
  connect();
}

void RobustWebSocket::connect() {
  // Every way here (the constructor, open(), a planned retry) comes after the last connection ended.
  if (explicitlyClosed_) return;
  const AmbrellConfig config = AmbrellConfig::default_();
  // A session is resumed where its READY said; everything else goes to the configured gateway.
  const bool resuming = canResume_ && sessionID_ && resumeEndpoint_;
  const std::string address = resuming ? config.gatewayAt(*resumeEndpoint_) : config.gateway();
  log.info("[CONNECT]", {{"ws", address}, {"version", config.version()}});
  pendingReconnect_.reset();

  QNetworkRequest request(QUrl(QString::fromStdString(address)));
  request.setHeader(QNetworkRequest::UserAgentHeader, QString::fromStdString(config.userAgent));
  // Replacing the transport drops the previous connection and whatever it still had to report.
  socket_ = transportFactory_(listenerFor(++generation_));
  connTimeout_ = startTimer(timeout_, [this] { connectionTimedOut(); });
  auto decompressor = std::make_unique<DecompressionEngine>(config.maxCompressedMessageSize, config.maxInflatedMessageSize);
  if (inflateOffThread_) {
    backgroundInflater_ = std::make_unique<BackgroundInflater>(
        std::move(decompressor), [this, generation = generation_](BackgroundInflater::Result inflated) {
          if (generation == generation_) handleInflated(std::move(inflated), EventDelivery::inPlace);
        });
  } else {
    decompressor_ = std::move(decompressor);
  }
  socket_->open(request, maxMsgSize_);
  setupReachability();
}

SocketTransport::Listener RobustWebSocket::listenerFor(std::uint64_t generation) {
  return SocketTransport::Listener{
      [this, generation] {
        if (generation == generation_) log.info("[CONNECTED]");
      },
      [this, generation](const QByteArray& frame) {
        if (generation == generation_) handleBinary(frame);
      },
      [this, generation](const QString& text) {
        if (generation == generation_) handleText(text);
      },
      [this, generation](int closeCode) {
        if (generation == generation_) didClose(closeCode);
      },
      [this, generation](const QString& error) {
        if (generation == generation_) didComplete(error);
      },
  };
}

void RobustWebSocket::connectionTimedOut() {
  connTimeout_.reset();
  reachability_->stop();
  log.warning("Connection timed out", {{"timeout", timeout_.count()}});
  forceClose(kAbnormalClosure, true);
  log.info("[RECONNECT] Preemptively attempting reconnection");
  reconnect(std::nullopt);
}

void RobustWebSocket::invalidateConnTimeout(std::string_view reason) {
  if (!connTimeout_) return;
  log.debug("Invalidating conn timeout", {{"reason", reason}});
  connTimeout_.reset();
}

void RobustWebSocket::close(int code) {
  pendingReconnect_.reset();
  pendingReopen_.reset();
  explicitlyClosed_ = true;
  endConnection();
  sessionID_.reset();
  resumeEndpoint_.reset();
  seq_.reset();
  reachability_->stop();
  socket_->close(code);
}

void RobustWebSocket::forceClose(int code, bool /*shouldReconnect*/) {
  log.warning("Forcibly closing connection");
  socket_->close(code);
  endConnection();
}

void RobustWebSocket::endConnection() {
  connected_ = false;
  setSessionOpen(false);
  stopHeartbeating();
}

void RobustWebSocket::didClose(int closeCode) {
  // The attempt is over, so its hello time-out no longer holds a reconnection back.
  invalidateConnTimeout("Connection ended");
  endConnection();
  reconnect(closeCode);
  log.warning("[WS CLOSED] closeCode: " + std::to_string(closeCode));
  // A close is also the completion of the connection, with no error: so a close that the back-off
  // rule turns down (1008, 1011) still ends in a reconnection, one attempt later.
  didComplete(QString());
}

void RobustWebSocket::didComplete(const QString& error) {
  log.error("[WS CLOSED] closed with error: " +
            (error.isEmpty() ? std::string("no error description") : error.toStdString()));
  invalidateConnTimeout("Connection ended");
  endConnection();
  reconnect(std::nullopt);
}

void RobustWebSocket::reconnect(std::optional<int> closeCode) {
  if (explicitlyClosed_) return;
  if (connTimeout_) {
    log.warning("Reconnection in progress, not reconnecting");
    return;
  }
  if (connected_) {
    log.warning("Already connected, not reconnecting");
    return;
  }
  if (pendingReconnect_) {
    log.warning("Already reconnecting, not reconnecting");
    return;
  }
  if (closeCode && std::find(fatalCloseCodes.begin(), fatalCloseCodes.end(), *closeCode) != fatalCloseCodes.end()) {
    log.error("Gateway closed with fatal close code! Cannot reconnect", {{"closeCode", *closeCode}});
    // Only a refused token is an authentication failure: the application forgets the account then.
    if (*closeCode == kAuthenticationFailed) report(onAuthFailure);
    else report(onSessionInvalid);
    close(kNormalClosure);
    return;
  }
  ++attempts_;
  if (attempts_ >= kAttemptsBeforeGivingUpTheSession) report(onSessionInvalid);
  const std::optional<Seconds> delay = reconnectInterval_(closeCode, attempts_);
  if (!delay) {
    log.warning("Not reconnecting: reconnectInterval callback returned nil");
    return;
  }
  log.info("Retrying connection", {{"connectIn", std::round(delay->count() * 1000.0) / 1000.0}, {"attempt", attempts_}});
  pendingReconnect_ = startTimer(*delay, [this] {
    log.trace("Attempting reconnection now", {{"attempt", attempts_}});
    connect();
  });
  report(onReconnectScheduled, attempts_, *delay);
}

// ---- frames ------------------------------------------------------------------------------------

void RobustWebSocket::handleBinary(const QByteArray& frame) {
  if (backgroundInflater_) {
    backgroundInflater_->push(frame);
    return;
  }
  std::optional<DecompressionEngine::Text> text;
  try {
    text = decompressor_->push_data(QByteArrayView(frame));
  } catch (const DecompressionEngine::Failure& failure) {
    handleInflated(failure, EventDelivery::posted);
    return;
  }
  if (!text) {
    log.trace("Decompression did not return any result - compressed packet is not complete");
    return;
  }
  handleInflated(BackgroundInflater::Message{std::move(*text), nullptr}, EventDelivery::posted);
}

void RobustWebSocket::handleInflated(BackgroundInflater::Result inflated, EventDelivery delivery) {
  if (const auto* failure = std::get_if<DecompressionEngine::Failure>(&inflated)) {
    // The stream is lost; a new connection resumes the session and the service replays what was missed.
    log.error("Receive error", {{"error", failure->what()}});
    forceClose(kAbnormalClosure, true);
    return;
  }
  auto& message = std::get<BackgroundInflater::Message>(inflated);
  decodeFrame(message.text.view(), true, delivery, message.readAhead.get());
}

void RobustWebSocket::handleText(const QString& text) {
  const QByteArray utf8 = text.toUtf8();
  decodeFrame(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())), false, EventDelivery::posted);
}

void RobustWebSocket::decodeFrame(std::string_view json, bool padded, EventDelivery delivery,
                                  ReadyReadAhead* readAhead) {
  std::optional<GatewayIncoming> frame = readAhead ? readAhead->frame(json) : std::nullopt;
  if (!frame) {
    try {
      const JSONDecoder decoder;
      frame = padded ? decoder.decodePadded<GatewayIncoming>(json) : decoder.decode<GatewayIncoming>(json);
    } catch (const DecodingError& error) {
      // Never the frame's text: it may hold messages and tokens.
      log.warning("Error decoding message", {{"error", DecodingError::kindName(error.kind())},
                                             {"path", error.pathText()},
                                             {"event", eventNameOf(json)}});
      return;
    }
  }
  handleMessage(std::move(*frame), delivery);
}

void RobustWebSocket::handleMessage(GatewayIncoming frame, EventDelivery delivery) {
  if (frame.seq) seq_ = frame.seq;
  std::visit(Overloaded{
                 [this](const GatewayIncoming::Hello& hello) { handleHello(hello.value); },
                 [this](const GatewayIncoming::UserReady& ready) {
                   sessionReady(ready.value.session_id, ready.value.resume_gateway_url);
                 },
                 [this](const GatewayIncoming::BotReady& ready) {
                   log.info("[READY]", {{"session", ready.value.session_id}});
                   sessionReady(ready.value.session_id, ready.value.resume_gateway_url);
                 },
                 [this](const GatewayIncoming::Resumed&) { setSessionOpen(true); },
                 [this](const GatewayIncoming::Heartbeat&) {
                   // The server's request is answered at once, whatever acknowledgement is awaited.
                   log.debug("[HEARTBEAT] Sending expedited heartbeat as requested");
                   send(GatewayOutgoingOpcodes::heartbeat, GatewayHeartbeat{seq_});
                 },
                 [this](const GatewayIncoming::HeartbeatAck&) { hbTimeout_.reset(); },
                 [this](const GatewayIncoming::Reconnect&) {
                   log.warning("Gateway-requested reconnect: disconnecting and reconnecting immediately");
                   forceClose(kAbnormalClosure, true);
                 },
                 [this](const GatewayIncoming::InvalidSession& invalid) { handleInvalidSession(invalid.canResume); },
                 [](const auto&) {},
             },
             frame.data);
  if (frame.opcode != GatewayIncomingOpcodes::dispatchEvent) return;
  if (delivery == EventDelivery::inPlace && *reportsInFlight_ == 0) {
    // The last thing done here: a handler may end this socket.
    onEvent.deliver(std::make_shared<const std::tuple<GatewayIncoming::Data>>(std::move(frame.data)));
  } else {
    report(onEvent, std::move(frame.data));
  }
}

void RobustWebSocket::handleHello(const GatewayHello& hello) {
  const int64_t interval = hello.heartbeat_interval;
  if (interval < kShortestHeartbeatMs || interval > kLongestHeartbeatMs) {
    // Beating that fast would flood the service, that slowly would never notice a dead link.
    log.error("[HELLO] Heartbeat interval out of range", {{"heartbeat_interval", interval}});
    forceClose(kAbnormalClosure, true);
    return;
  }
  invalidateConnTimeout("Hello payload received");
  attempts_ = 0;
  connected_ = true;
  log.info("[HELLO]", {{"heartbeat_interval", interval}});
  startHeartbeating(Seconds(static_cast<double>(interval) / 1000.0));

  if (canResume_ && sessionID_) {
    log.info("[RESUME] Resuming session", {{"sessionID", *sessionID_}, {"seq", seq_.value_or(-1)}});
    send(GatewayOutgoingOpcodes::resume, GatewayResume{token_, *sessionID_, NullEncodable<int64_t>{seq_}});
    return;
  }
  const std::optional<Intents> intents = AmbrellConfig::default_().intents;
  log.info("[IDENTIFY]", {{"intents", intents ? std::to_string(intents->rawValue) : std::string("nil")}});
  seq_.reset();
  send(GatewayOutgoingOpcodes::identify, getIdentify());
}

void RobustWebSocket::sessionReady(const std::string& sessionID, const std::optional<std::string>& resumeAddress) {
  sessionID_ = sessionID;
  canResume_ = true;
  resumeEndpoint_.reset();
  if (resumeAddress) {
    resumeEndpoint_ = resumeEndpointFrom(*resumeAddress, AmbrellConfig::default_().gatewayEndpoint);
    if (!resumeEndpoint_) {
      log.warning("[READY] Not resuming at the address the service named: it is no secure WebSocket address",
                  {{"address", *resumeAddress}});
    }
  }
  setSessionOpen(true);
}

void RobustWebSocket::handleInvalidSession(bool resumable) {
  if (resumable) {
    // The service keeps the session and holds its events for us, but a close with 1000 or 1001 would
    // end it there: the connection is cut instead (the transport's abort), and the next one resumes.
    log.info("[RECONNECT] Session is invalid but resumable, resuming on a new connection");
    pendingReconnect_.reset();
    pendingReopen_.reset();
    explicitlyClosed_ = true;  // the end of this connection plans no reconnection of its own
    endConnection();
    reachability_->stop();
    socket_->abort();
  } else {
    log.warning("[RECONNECT] Session is invalid, reconnecting without resuming");
    report(onSessionInvalid);
    canResume_ = false;
    // Forgets the session, so the next connection identifies afresh at the configured gateway.
    close(kNormalClosure);
  }
  const double delay = kReopenLowest + (kReopenHighest - kReopenLowest) * random_();
  pendingReopen_ = startTimer(Seconds(delay), [this] {
    log.debug("[RECONNECT] Attempting to reconnect now");
    open();
  });
}

GatewayIdentify RobustWebSocket::getIdentify() const {
  const AmbrellConfig config = AmbrellConfig::default_();
  GatewayIdentify identify;
  identify.token = token_;
  identify.properties = config.properties;
  identify.compress = false;
  identify.presence = GatewayPresenceUpdate{0, {}, PresenceStatus::online, false};
  if (!config.isBot()) {
    identify.client_state = ClientState{0, {}, "0", std::nullopt, "0", 0, -1, -1};
    identify.capabilities = kUserCapabilities;
  }
  identify.intents = config.intents;
  return identify;
}

bool RobustWebSocket::transmit(const std::string& encoded, const CompletionHandler& completionHandler) {
  const std::optional<QString> error = socket_->sendBinary(QByteArray::fromStdString(encoded));
  if (!error) return true;
  if (completionHandler) completionHandler(error->toStdString());
  else log.error("Socket send error", {{"error", error->toStdString()}});
  return false;
}

// ---- heartbeat ---------------------------------------------------------------------------------

void RobustWebSocket::startHeartbeating(Seconds interval) {
  log.debug("Start heartbeating", {{"interval", interval.count()}});
  if (heartbeat_) {
    log.debug("Cancelling existing heartbeat timer");
    heartbeat_.reset();
  }
  if (hbTimeout_) {
    log.debug("Cancelling existing hbTimeout timer");
    hbTimeout_.reset();
  }
  // The first beat comes at a random point of the first interval, so that clients spread out.
  heartbeat_ = startTimer(interval * random_(), [this, interval] {
    sendHeartbeat(interval);
    heartbeat_ = timers_->startRepeating(std::chrono::round<std::chrono::milliseconds>(interval),
                                         [this, interval] { sendHeartbeat(interval); });
  });
}

void RobustWebSocket::sendHeartbeat(Seconds interval) {
  if (!connected_) return;
  if (hbTimeout_) {
    log.warning("Skipping sending heartbeat", {{"reason", "already waiting for one"}});
    return;
  }
  log.debug("[HEARTBEAT] Sending heartbeat");
  // Armed before the beat goes out, so that even an immediate acknowledgement finds it.
  hbTimeout_ = startTimer(interval * kAckTimeoutShare, [this] {
    log.warning("[HEARTBEAT] Force-closing connection", {{"reason", "socket timed out"}});
    forceClose(kAbnormalClosure, true);
  });
  send(GatewayOutgoingOpcodes::heartbeat, GatewayHeartbeat{seq_});
}

void RobustWebSocket::stopHeartbeating() {
  heartbeat_.reset();
  hbTimeout_.reset();
}

// ---- reachability ------------------------------------------------------------------------------

void RobustWebSocket::setupReachability() {
  reachability_->start([this](bool reachable) { reachabilityObserved(reachable); });
  // What changed while notifications were stopped counts as a change now.
  reachabilityObserved(reachability_->isReachable());
}

void RobustWebSocket::reachabilityObserved(bool reachable) {
  if (!reachabilityKnown_) {
    reachabilityKnown_ = true;
    setReachable(reachable);
    return;
  }
  if (reachable == reachable_) return;
  if (reachable) {
    setReachable(true);
    log.debug("Reset backoff", {{"reason", "connection is reachable"}});
    pendingReconnect_.reset();
    attempts_ = 0;
    reconnect(std::nullopt);
  } else {
    setReachable(false);
    log.warning("Connection unreachable, sending expedited heartbeat");
    sendHeartbeat(kExpeditedBeatInterval);
  }
}

// ---- state -------------------------------------------------------------------------------------

void RobustWebSocket::setSessionOpen(bool open) {
  sessionOpen_ = open;
  report(onConnStateChange, sessionOpen_, reachable_);
}

void RobustWebSocket::setReachable(bool reachable) {
  reachable_ = reachable;
  report(onConnStateChange, sessionOpen_, reachable_);
}

std::unique_ptr<TimerSource::Timer> RobustWebSocket::startTimer(Seconds delay, std::function<void()> fire) {
  return timers_->startOneShot(std::chrono::round<std::chrono::milliseconds>(std::max(delay, Seconds(0))),
                               std::move(fire));
}

}  // namespace ambrell
