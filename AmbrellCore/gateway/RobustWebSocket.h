#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "AmbrellCore/coding/JSONEncoder.h"
#include "AmbrellCore/events/EventDispatch.h"
#include "AmbrellCore/gateway/BackgroundInflater.h"
#include "AmbrellCore/gateway/DecompressionEngine.h"
#include "AmbrellCore/gateway/GatewayData.h"
#include "AmbrellCore/gateway/GatewayIdentify.h"
#include "AmbrellCore/gateway/GatewayIncoming.h"
#include "AmbrellCore/gateway/GatewayOutgoing.h"
#include "AmbrellCore/gateway/GatewayOutgoingOpcodes.h"
#include "AmbrellCore/gateway/ReachabilityMonitor.h"
#include "AmbrellCore/gateway/SocketTransport.h"
#include "AmbrellCore/gateway/TimerSource.h"
#include "AmbrellCore/logging/Logger.h"
#include "AmbrellCore/util/Secret.h"

namespace ambrell {

// The self-healing connection to the gateway. It opens when it is made, identifies or resumes after
// each hello, keeps the heartbeat, and notices every way a connection ends (the server closes, the
// connection fails, no hello in time, a heartbeat unanswered, a reconnect request); then it connects
// again with a growing back-off, unless it was closed or the server refused it for good. It never
// throws to its users: it reports through its four dispatchers.
//
// Everything runs on the thread that creates it (the main thread): its transport, its timers and its
// state; only the inflating of binary frames, and the reading of a READY's guilds while it is inflated,
// may run on threads of each connection's own. Each connection has a generation; anything that arrives
// for an older one is dropped.
class RobustWebSocket {
 public:
  using Seconds = std::chrono::duration<double>;
  // The back-off rule: given the close code (none when the connection ended without one) and the
  // attempt number (1 for the first), the delay before that attempt, or none to stop reconnecting.
  using ReconnectInterval = std::function<std::optional<Seconds>(std::optional<int> closeCode, int attempt)>;
  // Called, before `send` returns, with the description of a send that failed.
  using CompletionHandler = std::function<void(const std::string& error)>;

  // What the socket stands on. The application uses `system()`; tests put in their own.
  struct Environment {
    SocketTransport::Factory transportFactory;
    std::shared_ptr<TimerSource> timers;
    std::function<double()> random;  // uniform in [0, 1]
    std::unique_ptr<ReachabilityMonitor> reachability;
    // Whether binary frames are inflated on a thread of each connection's own (a frame is then handled
    // a turn of the event loop after it arrived) rather than on the thread that receives them.
    bool inflateOffThread = false;

    // QWebSocket, the Qt event loop's timers, the system's random source and its reachability, and
    // frames inflated off the main thread.
    static Environment system();
  };

  // After these the socket never reconnects: 4004 (authentication failed), 4010, 4011, 4012 (invalid
  // API version), 4013 (invalid intents), 4014 (disallowed intents).
  static constexpr std::array<int, 6> fatalCloseCodes{4004, 4010, 4011, 4012, 4013, 4014};

  // None after a 1008, 1011 or 4004 close; otherwise min(60, 1.1 × 2^attempt + 1.6) seconds: 3.8 s,
  // 6.0, 10.4, 19.2, 36.8, then 60.
  static std::optional<Seconds> defaultReconnectInterval(std::optional<int> closeCode, int attempt);

  // Opens the first connection before it returns.
  RobustWebSocket(Secret token, Seconds timeout, qint64 maxMessageSize,
                  ReconnectInterval reconnectIntClosure = defaultReconnectInterval,
                  Environment environment = Environment::system());
  // Closes with 1000.
  ~RobustWebSocket();
  RobustWebSocket(const RobustWebSocket&) = delete;
  RobustWebSocket& operator=(const RobustWebSocket&) = delete;

  // Every dispatch frame's event, after the socket's own handling of it.
  EventDispatch<GatewayIncoming::Data> onEvent;
  // The server refused the token (close code 4004). The socket has closed itself.
  EventDispatch<> onAuthFailure;
  // (sessionOpen, reachable) after every write of either.
  EventDispatch<bool, bool> onConnStateChange;
  // The session cannot go on: an invalid session that cannot be resumed, a fatal close other than
  // 4004 (the socket has closed itself), and every reconnect attempt from the 8th in a row on.
  EventDispatch<> onSessionInvalid;
  // A connection ended or failed and the next attempt is planned: its number in the current run of
  // failures (1 for the first; a hello starts the count again) and the delay before it, so that a
  // view can say when it comes.
  EventDispatch<int, Seconds> onReconnectScheduled;

  // Connects again when no connection is running, also after close().
  void open();
  // Closes for good: no reconnection until open(). The session is forgotten.
  void close(int code);
  // Ends the current connection and leaves it to the reconnection rule; the session is kept, so the
  // next connection resumes. Reconnection follows whatever `shouldReconnect` says.
  void forceClose(int code, bool shouldReconnect);
  // Sends one frame carrying the current sequence number and returns whether it went out. Before the
  // hello of a connection, and after it has ended, nothing is sent and `completionHandler` is not called.
  template <OutgoingGatewayData Payload>
  bool send(GatewayOutgoingOpcodes opcode, const Payload& data, CompletionHandler completionHandler = {});

  // The IDENTIFY payload from the token and the configuration as it is now: a user account with its
  // client state and capabilities, or a bot with its intents.
  GatewayIdentify getIdentify() const;

  bool connected() const { return connected_; }
  bool reachable() const { return reachable_; }
  bool sessionOpen() const { return sessionOpen_; }

 private:
  void connect();
  SocketTransport::Listener listenerFor(std::uint64_t generation);
  void connectionTimedOut();
  void invalidateConnTimeout(std::string_view reason);
  void reconnect(std::optional<int> closeCode);
  void didClose(int closeCode);
  void didComplete(const QString& error);
  void endConnection();

  // How a frame's event reaches `onEvent`: posted, as every report is; or in the turn that handles
  // the frame, when that turn is the background inflater's hand-back (a call of the event loop of its
  // own) and no report posted before is still waiting, so that the reports keep their order.
  enum class EventDelivery { posted, inPlace };
  void handleBinary(const QByteArray& frame);
  void handleInflated(BackgroundInflater::Result inflated, EventDelivery delivery);
  void handleText(const QString& text);
  // `readAhead`: what was read of the message while it was inflated, if anything.
  void decodeFrame(std::string_view json, bool padded, EventDelivery delivery, ReadyReadAhead* readAhead = nullptr);
  void handleMessage(GatewayIncoming frame, EventDelivery delivery);
  // Notifies `dispatch`, and counts the report in flight until its deliveries have run.
  template <class Dispatch, class... Args>
  void report(const Dispatch& dispatch, Args&&... args);
  void handleHello(const GatewayHello& hello);
  void sessionReady(const std::string& sessionID, const std::optional<std::string>& resumeAddress);
  void handleInvalidSession(bool resumable);
  bool transmit(const std::string& encoded, const CompletionHandler& completionHandler);

  void startHeartbeating(Seconds interval);
  void sendHeartbeat(Seconds interval);
  void stopHeartbeating();

  void setupReachability();
  void reachabilityObserved(bool reachable);

  void setSessionOpen(bool open);
  void setReachable(bool reachable);
  std::unique_ptr<TimerSource::Timer> startTimer(Seconds delay, std::function<void()> fire);

  static const Logger log;

  const Secret token_;
  const Seconds timeout_;
  const qint64 maxMsgSize_;
  const ReconnectInterval reconnectInterval_;
  const SocketTransport::Factory transportFactory_;
  // Declared before every timer, so that it outlives them.
  const std::shared_ptr<TimerSource> timers_;
  const std::function<double()> random_;
  const std::unique_ptr<ReachabilityMonitor> reachability_;

  std::unique_ptr<SocketTransport> socket_;
  const bool inflateOffThread_;
  // One of the two, for the current connection: the inflater of the receiving thread or its own.
  std::unique_ptr<DecompressionEngine> decompressor_;
  std::unique_ptr<BackgroundInflater> backgroundInflater_;
  // Reports posted and not yet delivered, while frames are inflated in the background (main thread
  // only; a call posted after each report's deliveries counts it down).
  const std::shared_ptr<int> reportsInFlight_ = std::make_shared<int>(0);
  std::uint64_t generation_ = 0;

  int attempts_ = 0;
  bool explicitlyClosed_ = false;
  std::optional<int64_t> seq_;
  bool canResume_ = false;
  std::optional<std::string> sessionID_;
  // Where the session resumes, as its READY said (only a secure address); none: the configured gateway.
  std::optional<std::string> resumeEndpoint_;
  bool connected_ = false;
  bool reachable_ = false;
  bool sessionOpen_ = false;
  // The first observation of the network only sets `reachable_`; later ones act when it changes.
  bool reachabilityKnown_ = false;

  std::unique_ptr<TimerSource::Timer> connTimeout_;
  std::unique_ptr<TimerSource::Timer> pendingReconnect_;
  std::unique_ptr<TimerSource::Timer> pendingReopen_;  // the delayed open() after an invalid session
  std::unique_ptr<TimerSource::Timer> heartbeat_;      // the first beat, then the repeating one
  std::unique_ptr<TimerSource::Timer> hbTimeout_;      // present while an acknowledgement is awaited
};

template <OutgoingGatewayData Payload>
bool RobustWebSocket::send(GatewayOutgoingOpcodes opcode, const Payload& data, CompletionHandler completionHandler) {
  if (!connected_) return false;
  std::string encoded;
  try {
    encoded = JSONEncoder().encode(GatewayOutgoing<Payload>(opcode, data, seq_));
  } catch (const EncodingError& error) {
    log.error("Error encoding payload", {{"opcode", caseName(opcode)}, {"error", error.what()}});
    return false;
  }
  if (log.isEnabled(Logger::Level::trace)) {
    // Payloads that carry the token describe themselves without it; no other payload is shown by its
    // content, which may be the user's own text.
    std::string description;
    if constexpr (DebugDescribable<Payload>) description = data.debugDescription();
    else description = std::to_string(encoded.size()) + " bytes";
    log.trace("Outgoing Payload", {{"opcode", caseName(opcode)}, {"data", description}, {"seq", seq_.value_or(-1)}});
  }
  return transmit(encoded, completionHandler);
}

}  // namespace ambrell
