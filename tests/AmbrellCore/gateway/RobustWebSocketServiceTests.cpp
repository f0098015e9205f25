// The socket over a real WebSocket against the local service double. Its timers run on a hand-moved
// clock, so time-outs and back-off cost nothing; only the network runs for real, on loopback.
#include <gtest/gtest.h>

#include <memory>

#include "AmbrellCore/gateway/GatewayHeartbeat.h"
#include "AmbrellCore/gateway/QWebSocketTransport.h"
#include "AmbrellCore/gateway/RobustWebSocket.h"
#include "tests/AmbrellCore/gateway/CloseCodeCases.h"
#include "tests/fakeservice/FakeService.h"
#include "tests/fakeservice/gateway/Opcodes.h"
#include "tests/support/CapturedLog.h"
#include "tests/support/ConfigOverride.h"
#include "tests/support/EventLoop.h"
#include "tests/support/FakeReachability.h"
#include "tests/support/ManualTimerSource.h"

using namespace ambrell;
using namespace tarnwick::test;
using namespace std::chrono_literals;
namespace opcode = fakeservice::opcode;

namespace {

using Ms = std::chrono::milliseconds;

// A distinctive text, so that finding it in the log can only mean that the token was written
// there.
constexpr const char* kToken = "mfa.service-test-token-Qw93";

// A socket connected to a running double.
struct ServiceHarness {
  // Declared before the socket and so destroyed after it, as are the clock and the network that
  // the socket uses.
  fakeservice::FakeService service;
  std::unique_ptr<ConfigOverride> config;
  std::shared_ptr<ManualTimerSource> timers = std::make_shared<ManualTimerSource>();
  std::shared_ptr<FakeReachability::Network> network = std::make_shared<FakeReachability::Network>();
  // Read again at each draw through the lambda given to the socket, so a test can set it after
  // construction. 0 puts the first beat right after hello.
  double random = 0.0;
  int authFailures = 0;
  int sessionInvalids = 0;
  int events = 0;
  std::unique_ptr<RobustWebSocket> socket;

  // Starts the service and applies the script, but creates no socket. Tests can still change the
  // draw, stop the service listening or open the resume address before they call `start`.
  explicit ServiceHarness(const std::function<void(fakeservice::GatewayScript&)>& script = {}) {
    EXPECT_TRUE(service.start()) << service.errorString().toStdString();
    if (script) script(service.gateway().script());
    config = std::make_unique<ConfigOverride>(
        [&](AmbrellConfig& c) { c.gatewayEndpoint = service.gatewayURL().toString().toStdString(); });
  }
  ~ServiceHarness() {
    // The socket goes first, and the events it leaves behind are run while the service, the
    // configuration and the counters still exist.
    socket.reset();
    drainEvents();
  }

  void start() {
    // The 4 s are how long the socket waits for hello. Back-off and beats run on the hand-moved
    // clock, while the transport is a real WebSocket.
    socket = std::make_unique<RobustWebSocket>(
        Secret(kToken), 4s, 10485760, RobustWebSocket::defaultReconnectInterval,
        RobustWebSocket::Environment{QWebSocketTransport::factory(), timers, [this] { return random; },
                                     std::make_unique<FakeReachability>(network), true});
    socket->onAuthFailure.addHandler([this] { ++authFailures; });
    socket->onSessionInvalid.addHandler([this] { ++sessionInvalids; });
    socket->onEvent.addHandler([this](const GatewayIncoming::Data&) { ++events; });
  }

  fakeservice::GatewayServer& gateway() { return service.gateway(); }
  bool waitForSession() { return waitUntil([&] { return socket->sessionOpen(); }); }
  // Waits until the only timer left is the planned retry, and checks its delay.
  bool waitForRetryIn(Ms delay) {
    // The complete list of pending timers is compared, so a leftover beat or acknowledgement
    // time-out keeps this from succeeding.
    return waitUntil([&] { return timers->pendingDelays() == std::vector<Ms>{delay}; });
  }
  // Waits until the beat's acknowledgement has been read: its time-out is gone, and only the next
  // beat, `interval` after the last, is planned.
  bool waitForAcknowledgement(Ms interval) {
    return waitUntil([&] { return timers->pendingDelays() == std::vector<Ms>{interval}; });
  }
  void advance(Ms duration) {
    // Timers fire first, then the loop handles what they caused. Network traffic may take longer
    // than that, so tests wait separately for what the service receives.
    timers->advance(duration);
    drainEvents();
  }
};

// A normal session from connecting to the second acknowledged beat, including what the service
// sees of the connection: user agent, encoding, compression and the first frame.
TEST(RobustWebSocketService, IdentifiesGetsReadyAndKeepsTheBeatAcknowledged) {
  ConfigOverride agent([](AmbrellConfig& c) { c.userAgent = "TarnwickTest/1"; });
  ServiceHarness harness;
  harness.start();
  ASSERT_TRUE(harness.waitForSession());
  // The session opens as READY is read; its event reaches handlers later, from the event loop.
  EXPECT_TRUE(waitUntil([&] { return harness.events > 0; }));

  const auto* connection = harness.gateway().latest();
  EXPECT_EQ(connection->userAgent().toStdString(), "TarnwickTest/1");
  EXPECT_EQ(connection->query().queryItemValue("encoding").toStdString(), "json");
  EXPECT_TRUE(connection->compressed());
  const auto* identify = harness.gateway().waitForFrame(opcode::identify);
  ASSERT_TRUE(identify);
  EXPECT_TRUE(identify->binary);
  EXPECT_EQ(identify->d.at("token").as_string(), kToken);
  EXPECT_FALSE(identify->s.has_value());

  // The first beat at once (the draw is 0), answered; its time-out passes without harm.
  harness.advance(0ms);
  ASSERT_TRUE(harness.gateway().waitForFrame(opcode::heartbeat));
  // Has to come before the clock moves on. Otherwise the clock could pass the time-out while the
  // acknowledgement is still on its way, and the connection would be dropped.
  ASSERT_TRUE(harness.waitForAcknowledgement(Ms(41250)));
  harness.advance(Ms(41250));
  ASSERT_TRUE(harness.gateway().waitForFrame(opcode::heartbeat, 2));
  ASSERT_TRUE(harness.waitForAcknowledgement(Ms(41250)));
  // A quarter of the interval, 41250 / 4 = 10312 ms in whole numbers, is when an unanswered beat
  // would drop the connection.
  harness.advance(Ms(41250 / 4));
  EXPECT_TRUE(harness.socket->sessionOpen());
  EXPECT_EQ(harness.gateway().connections().size(), 1u);
}

TEST(RobustWebSocketService, AnUnansweredBeatOrAReconnectRequestEndsInAResume) {
  for (const bool requested : {false, true}) {
    SCOPED_TRACE(requested ? "reconnect request" : "beat unanswered");
    ServiceHarness harness;
    harness.start();
    ASSERT_TRUE(harness.waitForSession());
    const auto* ready = harness.gateway().sessions().front().get();
    // Copied now, so that the later comparison uses the values from before the connection was
    // lost.
    const std::string sessionID = ready->id;
    const int64_t seq = ready->seq;

    if (requested) {
      harness.gateway().latest()->requestReconnect();
    } else {
      // Set before the clock fires the first beat, so that this beat already stays unanswered.
      harness.gateway().script().ack = fakeservice::GatewayScript::Ack::drop;
      harness.advance(0ms);
      ASSERT_TRUE(harness.gateway().waitForFrame(opcode::heartbeat));
      harness.advance(Ms(41250 / 4));
    }
    ASSERT_TRUE(harness.waitForRetryIn(3800ms));
    // Answers again, so that beats on the resumed connection are acknowledged.
    harness.gateway().script().ack = fakeservice::GatewayScript::Ack::answer;
    harness.advance(3800ms);
    const auto* resume = harness.gateway().waitForFrame(opcode::resume);
    ASSERT_TRUE(resume);
    EXPECT_EQ(resume->d.at("session_id").as_string(), sessionID);
    EXPECT_EQ(resume->d.at("seq").as_int64(), seq);
    EXPECT_EQ(resume->s, seq);
    EXPECT_TRUE(harness.waitForSession());
    // Counted over both connections: the one IDENTIFY is the first connection's, so the second
    // only resumed.
    EXPECT_EQ(harness.gateway().framesWithOp(opcode::identify).size(), 1u);
  }
}

// The service declares the session invalid but resumable. The client must cut the connection
// without a close code, wait, and resume from its last number, so that events sent meanwhile
// arrive exactly once.
TEST(RobustWebSocketService, AResumableInvalidSessionResumesAndLosesNothing) {
  ServiceHarness harness;
  harness.random = 0.5;
  harness.start();
  ASSERT_TRUE(harness.waitForSession());
  auto& gateway = harness.gateway();
  const auto& session = *gateway.sessions().front();
  const auto event = [&](int index) {
    gateway.dispatch("GUILD_INTEGRATIONS_UPDATE", boost::json::object{{"guild_id", std::to_string(index)}});
  };
  for (int index = 0; index < 3; ++index) event(index);
  // READY, READY_SUPPLEMENTAL and the three
  ASSERT_TRUE(waitUntil([&] { return harness.events == 5; }));

  gateway.latest()->invalidateSession(true);
  ASSERT_TRUE(waitUntil([&] { return !gateway.latest()->isOpen(); }));
  // Closing with 1000 would end the session at the service. The message dereferences the code,
  // which is fine because it is evaluated only when the expectation fails, and then there is a
  // code.
  EXPECT_FALSE(gateway.latest()->closeCode()) << "cut, never closed with " << *gateway.latest()->closeCode();
  EXPECT_TRUE(session.valid);
  // The service goes on while the client is away; it keeps these for the resume.
  for (int index = 3; index < 10; ++index) event(index);
  drainEvents();
  EXPECT_EQ(harness.sessionInvalids, 0);

  // The wait is 3000 ms at this draw, not the 3800 ms of the back-off. Stopping one millisecond
  // short shows that the retry does not come early.
  harness.advance(2999ms);
  EXPECT_EQ(gateway.connections().size(), 1u);
  harness.advance(1ms);
  const auto* resume = gateway.waitForFrame(opcode::resume);
  ASSERT_TRUE(resume);
  EXPECT_EQ(resume->d.at("session_id").as_string(), session.id);
  EXPECT_EQ(resume->d.at("seq").as_int64(), 5);
  EXPECT_TRUE(harness.waitForSession());
  // The seven missed events and RESUMED: nothing lost, nothing twice.
  ASSERT_TRUE(waitUntil([&] { return harness.events == 13; }));
  drainEvents();
  // Checked again after draining, since a duplicate could arrive behind the thirteenth event: 5
  // before the cut, 7 missed and RESUMED.
  EXPECT_EQ(harness.events, 13);
  EXPECT_EQ(gateway.connections().size(), 2u);
  EXPECT_EQ(gateway.framesWithOp(opcode::identify).size(), 1u);
  // No second reconnection is planned (the first beat of the new connection is 20.6 s away).
  harness.advance(10000ms);
  EXPECT_EQ(gateway.connections().size(), 2u);
}

// Resuming uses the separate resume address, with the same query as the normal one. Once the
// session is refused that address must be forgotten, because a new session starts at the
// configured gateway.
TEST(RobustWebSocketService, AResumeGoesToTheResumeAddressAndAfterARefusalTheGatewayIdentifiesAgain) {
  ServiceHarness harness;
  harness.random = 0.5;
  ASSERT_TRUE(harness.gateway().listenForResume());
  harness.start();
  ASSERT_TRUE(harness.waitForSession());
  auto& gateway = harness.gateway();
  EXPECT_FALSE(gateway.connections().at(0)->atResumeAddress());

  gateway.latest()->invalidateSession(true);
  ASSERT_TRUE(waitUntil([&] { return !gateway.latest()->isOpen(); }));
  harness.advance(3000ms);
  ASSERT_TRUE(gateway.waitForFrame(opcode::resume));
  ASSERT_EQ(gateway.connections().size(), 2u);
  EXPECT_TRUE(gateway.connections().at(1)->atResumeAddress());
  EXPECT_EQ(gateway.connections().at(1)->query().queryItemValue("compress").toStdString(), "zlib-stream");
  EXPECT_TRUE(harness.waitForSession());

  // The service refuses the session: the next connection identifies at the configured address.
  gateway.latest()->invalidateSession(false);
  // Here the session is given up, so the client closes with 1000, unlike the resumable case above,
  // where it cuts the connection.
  ASSERT_TRUE(waitUntil([&] { return gateway.latest()->closeCode() == 1000; }));
  drainEvents();
  EXPECT_EQ(harness.sessionInvalids, 1);
  harness.advance(3000ms);
  ASSERT_TRUE(gateway.waitForFrame(opcode::identify, 2));
  ASSERT_EQ(gateway.connections().size(), 3u);
  EXPECT_FALSE(gateway.connections().at(2)->atResumeAddress());
  EXPECT_TRUE(harness.waitForSession());
}

// The reason why connections that are to be resumed are dropped without this code: after 1000 the
// service no longer keeps the session.
TEST(RobustWebSocketService, ClosingWith1000EndsTheSessionAtTheService) {
  ServiceHarness harness;
  harness.start();
  ASSERT_TRUE(harness.waitForSession());
  const auto& session = *harness.gateway().sessions().front();
  harness.socket->close(1000);
  ASSERT_TRUE(waitUntil([&] { return harness.gateway().latest()->closeCode() == 1000; }));
  EXPECT_FALSE(session.valid);
}

TEST(RobustWebSocketService, CloseCodesByClass) {
  for (const auto& [code, authFailures, sessionInvalids, retryAfter] : kCloseCodeCases) {
    SCOPED_TRACE(code);
    ServiceHarness harness;
    harness.start();
    ASSERT_TRUE(harness.waitForSession());
    harness.gateway().latest()->close(code);
    ASSERT_TRUE(waitUntil([&] { return !harness.socket->sessionOpen(); }));
    // A delay in the table marks a code after which the session can be resumed. Without one the
    // socket reports to one of the two handlers and stops.
    if (retryAfter) {
      ASSERT_TRUE(harness.waitForRetryIn(*retryAfter));
      harness.advance(*retryAfter);
      ASSERT_TRUE(harness.gateway().waitForFrame(opcode::resume));
      EXPECT_TRUE(harness.waitForSession());
    } else {
      ASSERT_TRUE(waitUntil([&] { return harness.authFailures + harness.sessionInvalids > 0; }));
      // Ten minutes is well beyond the longest back-off step of 60 s, so a planned retry would
      // have shown up as a second connection.
      harness.advance(std::chrono::minutes(10));
      EXPECT_EQ(harness.gateway().connections().size(), 1u);
    }
    drainEvents();
    EXPECT_EQ(harness.authFailures, authFailures);
    EXPECT_EQ(harness.sessionInvalids, sessionInvalids);
  }
}

// The service accepts the connection but stays silent. After 4 s the socket gives up and retries
// as after any other lost connection.
TEST(RobustWebSocketService, WithoutAHelloTheConnectionIsDroppedAndTriedAgain) {
  ServiceHarness harness([](fakeservice::GatewayScript& script) { script.helloDelay = std::nullopt; });
  harness.start();
  ASSERT_TRUE(harness.gateway().waitForConnections(1));
  // What is offered before the hello is lost, not queued.
  harness.socket->send(GatewayOutgoingOpcodes::heartbeat, GatewayHeartbeat{7});
  harness.advance(4000ms);
  ASSERT_TRUE(waitUntil([&] { return !harness.gateway().latest()->isOpen(); }));
  EXPECT_EQ(harness.gateway().latest()->closeCode(), std::nullopt) << "dropped, not closed";
  ASSERT_TRUE(harness.waitForRetryIn(3800ms));
  harness.advance(3800ms);
  ASSERT_TRUE(harness.gateway().waitForConnections(2));
  // The script still withholds hello, so it is sent by hand on the second connection.
  harness.gateway().latest()->sendHello();
  ASSERT_TRUE(harness.gateway().waitForFrame(opcode::identify));
  EXPECT_TRUE(harness.gateway().framesWithOp(opcode::heartbeat).empty());
  // Counts frames over both connections. The clock is not moved after hello, so the socket's own
  // first beat is not due to fire, and a heartbeat here could only be the one offered too early.
  EXPECT_EQ(harness.gateway().frames().size(), 1u);
}

TEST(RobustWebSocketService, BacksOffWhileTheServiceIsDownAndReportsFromTheEighthAttempt) {
  ServiceHarness harness;
  harness.gateway().stopListening();
  harness.start();
  // The steps grow by 2200, 4400, 8800 and 17600 ms. Doubling once more would give 72000 ms, but
  // the wait stays at 60000.
  const Ms delays[] = {3800ms, 6000ms, 10400ms, 19200ms, 36800ms, 60000ms, 60000ms, 60000ms};
  int attempt = 0;
  for (const Ms delay : delays) {
    ++attempt;
    SCOPED_TRACE(attempt);
    ASSERT_TRUE(harness.waitForRetryIn(delay));
    drainEvents();
    // The eighth failure in a row is the first that is reported through the session handler;
    // retrying goes on regardless.
    EXPECT_EQ(harness.sessionInvalids, attempt >= 8 ? 1 : 0);
    harness.advance(delay);
  }
  // Back up: the next attempt connects, and the hello resets the count.
  ASSERT_TRUE(harness.gateway().resumeListening());
  ASSERT_TRUE(harness.waitForRetryIn(60000ms));
  harness.advance(60000ms);
  ASSERT_TRUE(harness.waitForSession());
  harness.gateway().latest()->close(4000);
  // Without the reset at hello the next wait would again be 60000 ms.
  EXPECT_TRUE(harness.waitForRetryIn(3800ms));
}

// Captures at trace level, where most is written, and goes through the steps that handle the
// token: identify, resume and a refused login with 4004.
TEST(RobustWebSocketService, TheTokenNeverReachesTheLog) {
  CapturedLog log(Logger::Level::trace);
  {
    ServiceHarness harness;
    harness.start();
    ASSERT_TRUE(harness.waitForSession());
    harness.gateway().latest()->requestReconnect();
    ASSERT_TRUE(harness.waitForRetryIn(3800ms));
    harness.advance(3800ms);
    ASSERT_TRUE(harness.gateway().waitForFrame(opcode::resume));
    ASSERT_TRUE(harness.waitForSession());
    harness.advance(0ms);
    ASSERT_TRUE(harness.gateway().waitForFrame(opcode::heartbeat));
    harness.gateway().latest()->close(4004);
    ASSERT_TRUE(waitUntil([&] { return harness.authFailures == 1; }));
  }
  // Taken after the harness is gone, so lines written while the socket is torn down are searched
  // too.
  const std::string text = log.text();
  // The run did log identify, resume, the beat and the 4004 close, and sent the token twice.
  for (const char* line : {"[IDENTIFY]", "[RESUME] Resuming session", "Outgoing Payload opcode=identify",
                           "Outgoing Payload opcode=resume", "closeCode: 4004"}) {
    EXPECT_NE(text.find(line), std::string::npos) << line;
  }
  EXPECT_EQ(text.find(kToken), std::string::npos);
  // Also looks for the middle part alone, which would find a token logged with its beginning or
  // end cut off.
  EXPECT_EQ(text.find("service-test-token"), std::string::npos);
}

}  // namespace
