// What the socket does with the frames it receives, and how it sends.
#include <gtest/gtest.h>

#include <variant>

#include "AmbrellCore/gateway/GatewayHeartbeat.h"
#include "tests/AmbrellCore/gateway/SocketHarness.h"
#include "tests/support/CapturedLog.h"
#include "tests/support/ZlibStreamWriter.h"

using namespace ambrell;
using namespace tarnwick::test;

namespace {

using Incoming = GatewayIncoming;

TEST(RobustWebSocketFrames, HelloIdentifyReadyAndTheEventsAfterThem) {
  SocketHarness harness;
  harness.hello(41250);
  ASSERT_EQ(harness.sent().size(), 1u);
  const auto identify = harness.sent().at(0);
  EXPECT_EQ(opcodeOf(identify), 2);
  EXPECT_FALSE(identify.contains("s"));
  EXPECT_TRUE(harness.socket->connected());
  EXPECT_FALSE(harness.socket->sessionOpen());

  harness.deliveries.clear();
  harness.receive(frames::userReady("S1", 1));
  harness.receive(frames::unreadEvent(2));
  harness.receive(frames::heartbeatAck);  // no "s": the sequence number stays 2
  harness.settle();
  EXPECT_TRUE(harness.socket->sessionOpen());
  ASSERT_EQ(harness.events.size(), 2u) << "only dispatch frames are passed on";
  EXPECT_TRUE(std::holds_alternative<Incoming::UserReady>(harness.events[0]));
  EXPECT_TRUE(std::holds_alternative<Incoming::Unknown>(harness.events[1]));
  // READY's state report comes before its event.
  EXPECT_EQ(harness.deliveries, (std::vector<std::string>{"state", "event", "event"}));
  EXPECT_EQ(harness.stateChanges.back(), std::make_pair(true, true));

  // The first beat at half the interval (the random draw is 0.5), carrying the last sequence number.
  harness.advance(std::chrono::milliseconds(20625));
  ASSERT_EQ(harness.sent().size(), 2u);
  EXPECT_EQ(boost::json::serialize(harness.sent()[1]), R"({"op":1,"d":2,"s":2})");
}

TEST(RobustWebSocketFrames, BothKindsOfReadyOpenTheSessionAndOnlyABotsIsLogged) {
  for (const bool bot : {false, true}) {
    SCOPED_TRACE(bot ? "bot" : "user");
    CapturedLog log(Logger::Level::info);
    SocketHarness harness;
    harness.hello();
    harness.receive(bot ? frames::botReady("B7", 1) : frames::userReady("U7", 1));
    harness.settle();
    EXPECT_TRUE(harness.socket->sessionOpen());
    ASSERT_EQ(harness.events.size(), 1u);
    EXPECT_EQ(std::holds_alternative<Incoming::BotReady>(harness.events[0]), bot);
    EXPECT_EQ(log.contains("[READY]"), bot) << log.text();
    if (bot) {
      EXPECT_TRUE(log.contains("[READY] session=B7"));
    }
  }
}

TEST(RobustWebSocketFrames, ReconnectRequestsAndUnansweredBeatsResumeTheSession) {
  for (const bool requested : {true, false}) {
    SCOPED_TRACE(requested ? "reconnect request" : "heartbeat unanswered");
    SocketHarness harness;
    harness.random = 0.0;
    harness.hello(40000);
    harness.receive(frames::userReady("S1", 5));
    if (requested) {
      harness.receive(frames::reconnect);
    } else {
      harness.expectDroppedAfter(std::chrono::milliseconds(10000));
    }
    EXPECT_EQ(harness.connection().closedWith, 1006);
    harness.settle();
    harness.expectRetryAfter(std::chrono::milliseconds(3800));

    harness.hello(40000);
    ASSERT_FALSE(harness.connection().sent.empty());
    EXPECT_EQ(harness.connection().sent.at(0),
              std::string(R"({"op":6,"d":{"token":")") + kSocketToken + R"(","session_id":"S1","seq":5},"s":5})");
    harness.receive(frames::resumed(6));
    harness.settle();
    EXPECT_TRUE(harness.socket->sessionOpen());
  }
}

TEST(RobustWebSocketFrames, AHeartbeatRequestIsAnsweredAtOnceAndArmsNoTimeOut) {
  SocketHarness harness;
  harness.random = 0.0;
  harness.hello(40000);
  harness.advance(std::chrono::milliseconds(0));
  ASSERT_EQ(harness.sentOpcodes(), (std::vector<int64_t>{2, 1}));

  harness.advance(std::chrono::milliseconds(5000));
  harness.receive(frames::heartbeatRequest);  // answered although the beat's acknowledgement is awaited
  EXPECT_EQ(harness.sentOpcodes(), (std::vector<int64_t>{2, 1, 1}));
  // Still the first beat's time-out, ten seconds after it.
  harness.advance(std::chrono::milliseconds(5000));
  EXPECT_EQ(harness.connection().closedWith, 1006);
}

TEST(RobustWebSocketFrames, BrokenFramesAreDroppedAndLoggedWithoutTheirText) {
  const struct {
    const char* name;
    std::string frame;
    std::string logged;
  } cases[] = {
      {"not JSON", "{\"op\":0, \"t\": secret words", R"(error=dataCorrupted path="" event=unreadable)"},
      {"unknown opcode", R"({"op":42,"s":9,"d":"secret words"})", R"(error=dataCorrupted path=op event=none)"},
      {"event name that is no text", R"({"op":0,"t":7,"s":9,"d":"secret words"})",
       R"(error=typeMismatch path=t event=unreadable)"},
      {"payload that does not decode",
       R"({"op":0,"t":"MESSAGE_ACK","s":9,"d":{"message_id":5,"channel_id":"secret words","version":1}})",
       R"(error=typeMismatch path=d/message_id event=MESSAGE_ACK)"},
  };
  for (const auto& [name, frame, logged] : cases) {
    SCOPED_TRACE(name);
    CapturedLog log(Logger::Level::warning);
    SocketHarness harness;
    harness.random = 0.0;
    harness.hello();
    harness.receive(frames::userReady("S1", 4));
    harness.receive(frame);
    harness.settle();
    EXPECT_TRUE(log.contains("Error decoding message " + logged)) << log.text();
    EXPECT_FALSE(log.contains("secret words"));
    EXPECT_EQ(harness.events.size(), 1u);
    // The sequence number is the one before the broken frame.
    harness.advance(std::chrono::milliseconds(0));
    EXPECT_EQ(harness.sent().back().at("d").as_int64(), 4);
  }
}

TEST(RobustWebSocketFrames, AnUnlistedEventBetweenTwoListedOnesCountsItsSequenceNumberQuietly) {
  CapturedLog log(Logger::Level::debug);
  SocketHarness harness;
  harness.random = 0.0;
  harness.hello();
  harness.receive(frames::userReady("S1", 4));
  harness.receive(R"({"op":0,"t":"PASSIVE_UPDATE_V2","s":5,"d":{"guild_id":"9","voice_states":[]}})");
  harness.settle();
  harness.advance(std::chrono::milliseconds(0));
  EXPECT_EQ(harness.sent().back().at("d").as_int64(), 5) << "the beat carries the unlisted event's number";
  harness.receive(frames::heartbeatAck);
  harness.receive(frames::unreadEvent(6));
  harness.settle();
  ASSERT_EQ(harness.events.size(), 3u);
  EXPECT_TRUE(std::holds_alternative<GatewayIncoming::Unknown>(harness.events[1]));
  EXPECT_TRUE(std::holds_alternative<GatewayIncoming::Unknown>(harness.events[2]));
  harness.advance(std::chrono::milliseconds(40000));
  EXPECT_EQ(harness.sent().back().at("d").as_int64(), 6);
  EXPECT_TRUE(log.contains("debug GatewayIncoming: Dispatch of an event this client does not know "
                           "event=PASSIVE_UPDATE_V2 seq=5"))
      << log.text();
  EXPECT_FALSE(log.contains("warning")) << log.text();
}

TEST(RobustWebSocketFrames, CompressedFramesAreInflatedAndABrokenStreamIsReplaced) {
  CapturedLog log;
  SocketHarness harness;
  {
    ZlibStreamWriter writer;
    const std::string hello = writer.message(frames::hello());
    harness.connection().opens();
    harness.connection().sendsBinary(hello.substr(0, 5));
    EXPECT_TRUE(harness.connection().sent.empty());
    harness.connection().sendsBinary(hello.substr(5));
    EXPECT_EQ(harness.sentOpcodes(), (std::vector<int64_t>{2}));
    harness.connection().sendsBinary(writer.message(frames::userReady("S1", 1)));
    harness.settle();
    EXPECT_TRUE(harness.socket->sessionOpen());
  }
  harness.connection().sendsBinary(std::string("\x07\x00\x00\xFF\xFF", 5));
  EXPECT_TRUE(log.contains("Receive error error=\"corrupt compressed data: invalid block type\"")) << log.text();
  EXPECT_EQ(harness.connection().closedWith, 1006);
  harness.settle();
  harness.advance(std::chrono::milliseconds(3800));
  ASSERT_EQ(harness.connectionCount(), 2u);

  // The new connection's stream starts over, header and all.
  ZlibStreamWriter writer;
  harness.connection().opens();
  harness.connection().sendsBinary(writer.message(frames::hello()));
  EXPECT_EQ(harness.sentOpcodes(), (std::vector<int64_t>{6}));
}

TEST(RobustWebSocketFrames, AFailedSendGoesToTheCompletionHandlerOrTheLog) {
  CapturedLog log;
  SocketHarness harness;
  harness.hello();
  EXPECT_TRUE(harness.socket->send(GatewayOutgoingOpcodes::heartbeat, GatewayHeartbeat{1}));
  harness.connection().failSendsWith = QStringLiteral("broken pipe");
  std::string reported;
  EXPECT_FALSE(harness.socket->send(GatewayOutgoingOpcodes::heartbeat, GatewayHeartbeat{1},
                                    [&](const std::string& error) { reported = error; }));
  EXPECT_EQ(reported, "broken pipe");
  EXPECT_FALSE(log.contains("Socket send error"));
  EXPECT_FALSE(harness.socket->send(GatewayOutgoingOpcodes::heartbeat, GatewayHeartbeat{1}));
  EXPECT_TRUE(log.contains("Socket send error error=\"broken pipe\"")) << log.text();
  EXPECT_TRUE(harness.connection().running) << "a failed send leaves the connection alone";
}

}  // namespace
