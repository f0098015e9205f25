// The socket's life: opening, the three ways of closing, the hello time-out, close codes and the
// reconnection back-off, all on fake connections and hand-moved time.
#include <gtest/gtest.h>

#include "AmbrellCore/gateway/GatewayHeartbeat.h"
#include "tests/AmbrellCore/gateway/CloseCodeCases.h"
#include "tests/AmbrellCore/gateway/SocketHarness.h"
#include "tests/support/CapturedLog.h"
#include "tests/support/ConfigOverride.h"

using namespace ambrell;
using namespace tarnwick::test;

namespace {

using Ms = std::chrono::milliseconds;

// The socket connects while the harness is being built, so the config override has to be in place
// first. One connection exists before open() is ever called.
TEST(RobustWebSocket, OpensAtOnceWithTheConfiguredAddressAndSendsNothingBeforeTheHello) {
  ConfigOverride config([](AmbrellConfig& c) {
    c.gatewayEndpoint = "ws://127.0.0.1:9/";
    c.userAgent = "TestAgent/1.0";
  });
  SocketHarness harness;
  ASSERT_EQ(harness.connectionCount(), 1u);
  const auto& request = harness.connection().request;
  EXPECT_EQ(request.url().toString().toStdString(), "ws://127.0.0.1:9/?v=9&encoding=json&compress=zlib-stream");
  EXPECT_EQ(request.header(QNetworkRequest::UserAgentHeader).toString().toStdString(), "TestAgent/1.0");
  // 10485760 is 10 * 1024 * 1024, the limit the harness hands to the socket's constructor, so this
  // shows it reaching the transport.
  EXPECT_EQ(harness.connection().maxMessageSize, 10485760);

  harness.socket->open();  // the connection runs: nothing happens
  EXPECT_EQ(harness.connectionCount(), 1u);

  // Both refused sends share this flag. A send that returns false must neither put a frame on the
  // connection nor run its completion callback.
  bool completed = false;
  EXPECT_FALSE(harness.socket->send(GatewayOutgoingOpcodes::heartbeat, GatewayHeartbeat{1},
                                    [&](const std::string&) { completed = true; }));
  harness.connection().opens();
  // The transport is up by now, but without a hello the socket still counts as not connected and
  // refuses the frame.
  EXPECT_FALSE(harness.socket->send(GatewayOutgoingOpcodes::heartbeat, GatewayHeartbeat{1},
                                    [&](const std::string&) { completed = true; }));
  EXPECT_TRUE(harness.connection().sent.empty());
  EXPECT_FALSE(completed);
  EXPECT_FALSE(harness.socket->connected());
}

TEST(RobustWebSocket, RetriesOnTheBackOffTableAndReportsEveryAttemptFromTheEighthOn) {
  SocketHarness harness;
  // With the harness's random fixed at 0.5 the waits follow 1600 + 2200 * 2^(n-1) ms: 3800 for
  // attempt 1, 36800 for attempt 5. Attempt 6 would give 72000, so from there on the wait stays at
  // 60000.
  const Ms delays[] = {3800ms, 6000ms, 10400ms, 19200ms, 36800ms, 60000ms, 60000ms, 60000ms, 60000ms};
  int attempt = 0;
  for (const Ms delay : delays) {
    ++attempt;
    SCOPED_TRACE(testing::Message() << "attempt " << attempt);
    // A refused connection is retried on the rule at once, without waiting for its hello time-out.
    harness.connection().fails(QStringLiteral("Connection refused"));
    // Passing this check leaves a fresh connection as the latest one, and that is the connection
    // the next round makes fail.
    harness.expectRetryAfter(delay);
    // The counter adds up over the loop: attempt 7 gives 0, attempt 8 gives 1 and attempt 9 gives
    // 2.
    EXPECT_EQ(harness.sessionInvalids, std::max(0, attempt - 7));
  }
  // A hello starts the count again.
  harness.hello();
  harness.connection().fails(QStringLiteral("Connection reset"));
  harness.expectRetryAfter(3800ms);
  // Still the two reports from attempts 8 and 9. Had the hello not reset the count, this failure
  // would have been a tenth attempt and added a third.
  EXPECT_EQ(harness.sessionInvalids, 2);
}

TEST(RobustWebSocket, WithoutAHelloInTimeTheConnectionIsDroppedAndRetried) {
  CapturedLog log;
  SocketHarness harness;
  harness.connection().opens();
  // The harness builds the socket with a 4 s hello time-out, so the connection must still run at
  // 3999 ms and be dropped with 1006 at 4000 ms.
  harness.expectDroppedAfter(4000ms);
  EXPECT_TRUE(log.contains("Connection timed out timeout=4")) << log.text();
  // The dropped connection's end arrives later and plans nothing more.
  harness.expectRetryAfter(3800ms);
  EXPECT_TRUE(log.contains("Already reconnecting, not reconnecting"));
  EXPECT_EQ(harness.connectionCount(), 2u);
}

TEST(RobustWebSocket, CloseCodesDecideBetweenResumingAndStopping) {
  // Each row gets its own harness, so the report counters start at 0 and the connection count at
  // 1. An empty retryAfter marks a code after which the socket must stay closed.
  for (const auto& [code, authFailures, sessionInvalids, retryAfter] : kCloseCodeCases) {
    SCOPED_TRACE(code);
    SocketHarness harness;
    harness.hello();
    // READY supplies the session id and sequence. Without them the hello after a retry would have
    // no session to resume.
    harness.receive(frames::userReady("S1", 3));
    harness.settle();
    ASSERT_TRUE(harness.socket->sessionOpen());

    harness.connection().closes(code);
    harness.settle();
    EXPECT_EQ(harness.authFailures, authFailures);
    EXPECT_EQ(harness.sessionInvalids, sessionInvalids);
    EXPECT_FALSE(harness.socket->sessionOpen());
    if (retryAfter) {
      harness.expectRetryAfter(*retryAfter);
      harness.hello();
      // Guards the at(0) below, which throws on an empty list. A failed ASSERT leaves the whole
      // test, so the remaining codes are then not tried.
      ASSERT_FALSE(harness.sent().empty());
      EXPECT_EQ(opcodeOf(harness.sent().at(0)), 6) << "the session is resumed";
    } else {
      // Ten minutes is far beyond the longest back-off of 60 s, so a reconnection planned by
      // mistake would show up in the count.
      harness.advance(std::chrono::minutes(10));
      EXPECT_EQ(harness.connectionCount(), 1u);
      // Closed for good, and the session forgotten: only open() connects, and it identifies.
      harness.socket->open();
      ASSERT_EQ(harness.connectionCount(), 2u);
      harness.hello();
      EXPECT_EQ(opcodeOf(harness.sent().at(0)), 2);
    }
  }
}

TEST(RobustWebSocket, CloseStaysClosedAndForgetsTheSessionWhileForceCloseResumesIt) {
  SocketHarness harness;
  harness.hello();
  harness.receive(frames::userReady("S1", 7));

  harness.socket->forceClose(1006, false);
  EXPECT_EQ(harness.connection().closedWith, 1006);
  // Checked before the event loop runs: forceClose() must take the socket out of the connected
  // state at once, not when the transport reports its end.
  EXPECT_FALSE(harness.socket->connected());
  harness.settle();
  harness.expectRetryAfter(3800ms);
  harness.hello();
  const auto resume = harness.sent().at(0);
  EXPECT_EQ(opcodeOf(resume), 6);
  EXPECT_EQ(resume.at("d").at("session_id").as_string(), "S1");
  // The sequence is the "s" of the READY frame, the last one received before the cut.
  EXPECT_EQ(resume.at("d").at("seq").as_int64(), 7);

  // The second connection got no READY of its own, so the session that close() has to forget is
  // still S1, carried over from the first connection.
  harness.socket->close(1000);
  EXPECT_EQ(harness.connection().closedWith, 1000);
  harness.settle();
  harness.advance(std::chrono::minutes(10));
  EXPECT_EQ(harness.connectionCount(), 2u);

  harness.socket->open();
  ASSERT_EQ(harness.connectionCount(), 3u);
  harness.hello();
  const auto identify = harness.sent().at(0);
  EXPECT_EQ(opcodeOf(identify), 2);
  EXPECT_FALSE(identify.contains("s"));
}

TEST(RobustWebSocket, ReportsOfAReplacedConnectionAreIgnored) {
  SocketHarness harness;
  // Taken now because connection() moves on to the newest connection once the retry has happened.
  const auto first = harness.transports.connections.front();
  harness.hello();
  harness.receive(frames::userReady("S1", 1));
  harness.receive(frames::reconnect);
  harness.settle();
  harness.expectRetryAfter(3800ms);
  ASSERT_TRUE(first->destroyed);

  // Whatever the old connection still says reaches nothing.
  first->listener.opened();
  // Each late report would leave its own trace below: this hello in connected(), the invalid
  // session in sessionInvalids, and 4004, the code for failed authentication, in authFailures.
  first->listener.textMessage(QString::fromStdString(frames::hello()));
  first->listener.textMessage(QString::fromStdString(frames::invalidSession(false)));
  first->listener.closed(4004);
  first->listener.failed(QStringLiteral("late"));
  harness.settle();
  EXPECT_FALSE(harness.socket->connected());
  EXPECT_EQ(harness.authFailures, 0);
  EXPECT_EQ(harness.sessionInvalids, 0);
  EXPECT_TRUE(harness.connection().running);
  EXPECT_TRUE(harness.connection().sent.empty());

  harness.hello();
  // Opcode 6 also shows that the late invalid session and the late 4004 did not wipe the stored
  // session, since a socket without one would identify with opcode 2.
  EXPECT_EQ(opcodeOf(harness.sent().at(0)), 6);
}

TEST(RobustWebSocket, AResumableInvalidSessionCutsTheConnectionAndResumesOneToFiveSecondsLater) {
  for (const double random : {0.0, 1.0}) {
    SCOPED_TRACE(testing::Message() << "random " << random);
    SocketHarness harness;
    // Setting this after construction works because the socket draws its numbers through a lambda
    // that reads the harness's field at each call.
    harness.random = random;
    harness.hello();
    harness.receive(frames::userReady("S1", 3));
    harness.settle();

    harness.receive(frames::invalidSession(true));
    harness.settle();
    // Cut, not closed: a close with 1000 or 1001 would end the session at the service.
    EXPECT_TRUE(harness.connection().aborted);
    EXPECT_FALSE(harness.connection().closedWith);
    EXPECT_EQ(harness.sessionInvalids, 0);
    EXPECT_FALSE(harness.socket->sessionOpen());
    // The two ends of the range: random 0.0 gives 1000 ms and 1.0 gives 5000 ms. Neither matches
    // the 3800 ms of a first back-off, so a retry planned by the wrong rule fails here.
    harness.expectRetryAfter(Ms(static_cast<int>(1000 + 4000 * random)));
    harness.hello();
    const auto resume = harness.sent().at(0);
    EXPECT_EQ(opcodeOf(resume), 6);
    EXPECT_EQ(resume.at("d").at("session_id").as_string(), "S1");
    EXPECT_EQ(resume.at("d").at("seq").as_int64(), 3);
    // Exactly one new connection: the end of the cut one planned no reconnection of its own.
    harness.advance(std::chrono::minutes(2));
    EXPECT_EQ(harness.connectionCount(), 2u);
  }
}

TEST(RobustWebSocket, AnInvalidSessionThatCannotBeResumedClosesAndIdentifiesAfresh) {
  for (const double random : {0.0, 1.0}) {
    SCOPED_TRACE(testing::Message() << "random " << random);
    SocketHarness harness;
    harness.random = random;
    harness.hello();
    harness.receive(frames::userReady("S1", 3));
    harness.settle();

    harness.receive(frames::invalidSession(false));
    harness.settle();
    // Unlike the resumable case this is a proper close, because the session is to be given up. It
    // is also reported once through onSessionInvalid.
    EXPECT_EQ(harness.connection().closedWith, 1000);
    EXPECT_EQ(harness.sessionInvalids, 1);
    harness.expectRetryAfter(Ms(static_cast<int>(1000 + 4000 * random)));
    harness.hello();
    const auto identify = harness.sent().at(0);
    EXPECT_EQ(opcodeOf(identify), 2);
    EXPECT_FALSE(identify.contains("s"));
  }
  // Closing while the reopen is pending cancels it, whichever kind of invalid session it follows.
  for (const bool resumable : {true, false}) {
    SocketHarness harness;
    harness.hello();
    harness.receive(frames::invalidSession(resumable));
    // Called without settling first, so the reopen is still waiting. With random at 0.5 it would
    // come after 1000 + 4000 * 0.5 = 3000 ms, well inside the minute that follows.
    harness.socket->close(1000);
    harness.advance(std::chrono::minutes(1));
    EXPECT_EQ(harness.connectionCount(), 1u);
  }
}

TEST(RobustWebSocket, AResumeGoesWhereReadySaidAndAnythingElseToTheConfiguredGateway) {
  const std::string query = "?v=9&encoding=json&compress=zlib-stream";
  const std::string configured = "wss://gateway.example/" + query;
  // An accepted resume address keeps its host, port and path, while its own query and fragment
  // give way to the standard query: "/gw?v=6#x" becomes "/gw" plus that query. A missing path
  // becomes "/". Plain ws is accepted only when the configured gateway is plain too; other
  // rejected addresses fall back to the configured one.
  const struct {
    const char* name;
    const char* configuredEndpoint;
    std::string resumeAddress;
    std::string resumedAt;
  } cases[] = {
      {"a secure address", "wss://gateway.example/", "wss://gateway-east-3.example", "wss://gateway-east-3.example/" + query},
      {"with a path and a query of its own", "wss://gateway.example/", "wss://east.example:8443/gw?v=6#x",
       "wss://east.example:8443/gw" + query},
      {"none given", "wss://gateway.example/", "", configured},
      {"plain while the gateway is secure", "wss://gateway.example/", "ws://gateway-east-3.example", configured},
      {"no WebSocket address", "wss://gateway.example/", "https://gateway-east-3.example", configured},
      {"plain beside a plain gateway", "ws://127.0.0.1:4000/", "ws://127.0.0.1:4001/", "ws://127.0.0.1:4001/" + query},
  };
  for (const auto& [name, configuredEndpoint, resumeAddress, resumedAt] : cases) {
    SCOPED_TRACE(name);
    ConfigOverride config([&](AmbrellConfig& c) { c.gatewayEndpoint = configuredEndpoint; });
    SocketHarness harness;
    const std::string identifiedAt = std::string(configuredEndpoint) + query;
    EXPECT_EQ(harness.connection().request.url().toString().toStdString(), identifiedAt);
    harness.hello();
    harness.receive(frames::userReady("S1", 3, resumeAddress));
    harness.settle();

    // A dropped connection and a resumable invalid session both resume there.
    harness.receive(frames::reconnect);
    harness.settle();
    // Five seconds covers both the 3800 ms back-off here and the 3000 ms wait after an invalid
    // session below, yet ends before the new connection's 4 s hello time-out.
    harness.advance(std::chrono::seconds(5));
    ASSERT_EQ(harness.connectionCount(), 2u);
    EXPECT_EQ(harness.connection().request.url().toString().toStdString(), resumedAt);
    harness.hello();
    // Arrives before any RESUMED, so both the session and its resume address must outlast a resume
    // that was never confirmed.
    harness.receive(frames::invalidSession(true));
    harness.settle();
    harness.advance(std::chrono::seconds(5));
    ASSERT_EQ(harness.connectionCount(), 3u);
    EXPECT_EQ(harness.connection().request.url().toString().toStdString(), resumedAt);
    EXPECT_TRUE(harness.sent().empty());
    harness.hello();
    EXPECT_EQ(opcodeOf(harness.sent().at(0)), 6);

    // Refused there, the next attempt identifies at the configured gateway.
    harness.receive(frames::invalidSession(false));
    harness.settle();
    harness.advance(std::chrono::seconds(5));
    ASSERT_EQ(harness.connectionCount(), 4u);
    // Giving up the session must drop its resume address as well, otherwise the socket would
    // identify at the resume host.
    EXPECT_EQ(harness.connection().request.url().toString().toStdString(), identifiedAt);
  }
}

}  // namespace
