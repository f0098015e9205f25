// What the socket does with the frames it receives, and how it sends.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

#include <QThread>

#include "AmbrellCore/coding/JSONDecoder.h"
#include "AmbrellCore/gateway/GatewayHeartbeat.h"
#include "tests/AmbrellCore/gateway/LargeReady.h"
#include "tests/AmbrellCore/gateway/SocketHarness.h"
#include "tests/support/CapturedLog.h"
#include "tests/support/ZlibStreamWriter.h"

using namespace ambrell;
using namespace tarnwick::test;

namespace {

using Incoming = GatewayIncoming;

// A dispatch frame's way through the socket: hello makes it identify, READY opens the session, and
// events after that are passed on. The acknowledgement has no "s" and must neither reach the
// handlers nor change the number that the next beat carries.
TEST(RobustWebSocketFrames, HelloIdentifyReadyAndTheEventsAfterThem) {
  SocketHarness harness;
  harness.hello(41250);
  ASSERT_EQ(harness.sent().size(), 1u);
  const auto identify = harness.sent().at(0);
  EXPECT_EQ(opcodeOf(identify), 2);
  // Nothing has been received with a sequence number yet, so IDENTIFY has no "s" at all. Frames
  // sent after READY do carry it, as the beat checked at the end of this test does.
  EXPECT_FALSE(identify.contains("s"));
  EXPECT_TRUE(harness.socket->connected());
  EXPECT_FALSE(harness.socket->sessionOpen());

  // Clears what the connecting phase reported, so that the order compared below starts with READY.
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
  // IDENTIFY was the first frame sent, so the beat is the second: 41250 ms times 0.5 gives 20625
  // ms. It is compared as text to pin the order of its fields, with 2 from the unread event both
  // as payload and as "s".
  ASSERT_EQ(harness.sent().size(), 2u);
  EXPECT_EQ(boost::json::serialize(harness.sent()[1]), R"({"op":1,"d":2,"s":2})");
}

TEST(RobustWebSocketFrames, BothKindsOfReadyOpenTheSessionAndOnlyABotsIsLogged) {
  for (const bool bot : {false, true}) {
    SCOPED_TRACE(bot ? "bot" : "user");
    // Declared before the harness, so that it captures from the socket's construction on and is
    // destroyed after it.
    CapturedLog log(Logger::Level::info);
    SocketHarness harness;
    harness.hello();
    harness.receive(bot ? frames::botReady("B7", 1) : frames::userReady("U7", 1));
    harness.settle();
    EXPECT_TRUE(harness.socket->sessionOpen());
    ASSERT_EQ(harness.events.size(), 1u);
    EXPECT_EQ(std::holds_alternative<Incoming::BotReady>(harness.events[0]), bot);
    // Compared with `bot` rather than merely expected, so the user's turn of the loop also proves
    // that no [READY] line is written.
    EXPECT_EQ(log.contains("[READY]"), bot) << log.text();
    if (bot) {
      EXPECT_TRUE(log.contains("[READY] session=B7"));
    }
  }
}

// Two ways to lose a connection while the session stays usable. Both must end alike: a 1006 close,
// a retry at the first back-off step of 3800 ms, then opcode 6 instead of a new IDENTIFY.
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
      // With a draw of 0 the first beat is due at once, and its acknowledgement is awaited for a
      // quarter of the interval: 40000 / 4 = 10000 ms.
      harness.expectDroppedAfter(std::chrono::milliseconds(10000));
    }
    EXPECT_EQ(harness.connection().closedWith, 1006);
    harness.settle();
    harness.expectRetryAfter(std::chrono::milliseconds(3800));

    // From here on `connection()` is the second connection, so its first frame answers this hello.
    // The 5 in it is READY's sequence number, which has to outlive the connection that delivered
    // it.
    harness.hello(40000);
    ASSERT_FALSE(harness.connection().sent.empty());
    EXPECT_EQ(harness.connection().sent.at(0),
              std::string(R"({"op":6,"d":{"token":")") + kSocketToken + R"(","session_id":"S1","seq":5},"s":5})");
    harness.receive(frames::resumed(6));
    harness.settle();
    EXPECT_TRUE(harness.socket->sessionOpen());
  }
}

// The reply to a heartbeat request is an extra beat outside the schedule. It must not wait for the
// outstanding acknowledgement, and it must not move the deadline of the beat that is still
// unanswered.
TEST(RobustWebSocketFrames, AHeartbeatRequestIsAnsweredAtOnceAndArmsNoTimeOut) {
  SocketHarness harness;
  harness.random = 0.0;
  harness.hello(40000);
  // Moving the clock by nothing still fires what is due now, here the first beat at 40000 times 0.
  harness.advance(std::chrono::milliseconds(0));
  ASSERT_EQ(harness.sentOpcodes(), (std::vector<int64_t>{2, 1}));

  harness.advance(std::chrono::milliseconds(5000));
  harness.receive(frames::heartbeatRequest);  // answered although the beat's acknowledgement is awaited
  EXPECT_EQ(harness.sentOpcodes(), (std::vector<int64_t>{2, 1, 1}));
  // Still the first beat's time-out, ten seconds after it.
  harness.advance(std::chrono::milliseconds(5000));
  // The beat went out at 0 s and the reply at 5 s. Had the reply started a time-out of its own in
  // place of the first, the connection would still be up at 10 s and fall only at 15 s.
  EXPECT_EQ(harness.connection().closedWith, 1006);
}

// A frame that does not decode costs only itself: the session goes on, no event is delivered, and
// the log names the kind of error, the coding path and the event, but not the content. Each case
// puts "secret words" in the frame so that a leak of its text would show.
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
  // Each case gets a new socket and log, so a sequence number or log line from one cannot satisfy
  // the next.
  for (const auto& [name, frame, logged] : cases) {
    SCOPED_TRACE(name);
    CapturedLog log(Logger::Level::warning);
    SocketHarness harness;
    harness.random = 0.0;
    harness.hello();
    // Gives the socket a known sequence number, 4, before the broken frame. Three of the frames
    // carry "s":9, which would show in the beat if it were taken over before decoding had
    // succeeded.
    harness.receive(frames::userReady("S1", 4));
    harness.receive(frame);
    harness.settle();
    EXPECT_TRUE(log.contains("Error decoding message " + logged)) << log.text();
    EXPECT_FALSE(log.contains("secret words"));
    // The one event is READY.
    EXPECT_EQ(harness.events.size(), 1u);
    // The sequence number is the one before the broken frame.
    harness.advance(std::chrono::milliseconds(0));
    EXPECT_EQ(harness.sent().back().at("d").as_int64(), 4);
  }
}

// An event name the client has no type for is not a broken frame. It is delivered as Unknown and
// its number counts; otherwise a later beat or resume would name a position before it.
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
  // Without this acknowledgement the beat's time-out would drop the connection before the next
  // beat, which is checked below, could go out.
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
  // The captured lines include their level, so this also shows that the unlisted event was
  // reported at debug level and nothing else in the run was a warning.
  EXPECT_FALSE(log.contains("warning")) << log.text();
}

// Compressed frames form one zlib stream per connection: a message may be split over frames, and
// later messages depend on the state left by earlier ones. Once the stream is corrupt nothing
// after it can be inflated, so the connection is given up, while the session is kept and resumed.
TEST(RobustWebSocketFrames, CompressedFramesAreInflatedAndABrokenStreamIsReplaced) {
  CapturedLog log;
  SocketHarness harness;
  {
    ZlibStreamWriter writer;
    const std::string hello = writer.message(frames::hello());
    harness.connection().opens();
    // The first five bytes are not a whole message. The socket has to keep them and send nothing
    // until the rest arrives.
    harness.connection().sendsBinary(hello.substr(0, 5));
    EXPECT_TRUE(harness.connection().sent.empty());
    harness.connection().sendsBinary(hello.substr(5));
    EXPECT_EQ(harness.sentOpcodes(), (std::vector<int64_t>{2}));
    harness.connection().sendsBinary(writer.message(frames::userReady("S1", 1)));
    harness.settle();
    EXPECT_TRUE(harness.socket->sessionOpen());
  }
  // The length is given because the text holds zero bytes: without it the string would end after
  // its first byte. That first byte does not begin a valid deflate block, which is the error
  // expected in the log.
  harness.connection().sendsBinary(std::string("\x07\x00\x00\xFF\xFF", 5));
  EXPECT_TRUE(log.contains("Receive error error=\"corrupt compressed data: invalid block type\"")) << log.text();
  EXPECT_EQ(harness.connection().closedWith, 1006);
  harness.settle();
  // The retry comes after 3800 ms, the first back-off step, as for other dropped connections.
  harness.advance(std::chrono::milliseconds(3800));
  ASSERT_EQ(harness.connectionCount(), 2u);

  // The new connection's stream starts over, header and all.
  ZlibStreamWriter writer;
  harness.connection().opens();
  harness.connection().sendsBinary(writer.message(frames::hello()));
  // Opcode 6 has two conditions: the inflater was started afresh, since it could read the new
  // header, and the session from before the corrupt data was kept.
  EXPECT_EQ(harness.sentOpcodes(), (std::vector<int64_t>{6}));
}

// A send error is reported in one place only: to the handler if the caller gave one, otherwise to
// the log. The return value is false in both cases.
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
  // Checked before the send without a handler, because that one does write this line and the
  // captured log keeps it.
  EXPECT_FALSE(log.contains("Socket send error"));
  EXPECT_FALSE(harness.socket->send(GatewayOutgoingOpcodes::heartbeat, GatewayHeartbeat{1}));
  EXPECT_TRUE(log.contains("Socket send error error=\"broken pipe\"")) << log.text();
  EXPECT_TRUE(harness.connection().running) << "a failed send leaves the connection alone";
}

// ---- frames inflated in the background, as the application has them -------------------------------

struct BackgroundHarness : SocketHarness {
  // The second argument makes the socket inflate on another thread. Results then come back through
  // the event loop, so tests have to wait for them instead of checking right after sending.
  BackgroundHarness() : SocketHarness(RobustWebSocket::defaultReconnectInterval, true) {}

  // The stream of the latest connection.
  std::unique_ptr<ZlibStreamWriter> writer = std::make_unique<ZlibStreamWriter>();
  // Each frame has to go through the same writer in the order it is sent, because the compressed
  // bytes continue the stream of the frames before.
  void sends(const std::string& frame) { connection().sendsBinary(writer->message(frame)); }
  // Lets the inflater finish what it was given, so that one turn of the loop finds it all.
  void settleAfterInflating() {
    // Sleeping blocks this thread without turning its loop, so what the inflater finishes stays
    // queued until `settle`.
    QThread::msleep(50);
    settle();
  }
  // The connection comes up and says hello, and the socket identifies.
  bool identifies() {
    connection().opens();
    sends(frames::hello());
    // The whole list is compared, so a further frame next to IDENTIFY would not pass.
    return waitUntil([&] { return sentOpcodes() == std::vector<int64_t>{2}; });
  }
  // The connection comes up, says hello and opens the session with READY.
  bool opensSession() {
    connection().opens();
    sends(frames::hello());
    sends(frames::userReady("S1", 1));
    // Hello is no dispatch frame, so the single event is READY. This works only while the harness
    // has recorded no event yet.
    return waitUntil([&] { return events.size() == 1; });
  }
  // After the connection ended, the retry comes at its first back-off step and resumes the session.
  bool resumesOnTheNextConnection() {
    advance(std::chrono::milliseconds(3800));
    // Counts on the ended connection having been the harness's first, so it can be used once per
    // harness.
    if (connectionCount() != 2u) return false;
    // Replaced before anything is sent: the new connection expects a stream with its own header,
    // not a continuation of the old one.
    writer = std::make_unique<ZlibStreamWriter>();
    connection().opens();
    sends(frames::hello());
    return waitUntil([&] { return sentOpcodes() == std::vector<int64_t>{6}; });
  }
};

// Builds a MESSAGE_CREATE dispatch in which only the sequence number and the message id vary. The
// id is inserted unescaped, so it has to be plain text such as digits.
std::string messageCreate(int64_t seq, const std::string& id) {
  return R"({"op":0,"t":"MESSAGE_CREATE","s":)" + std::to_string(seq) +
         R"(,"d":{"id":")" + id +
         R"(","channel_id":"5","author":{"id":"7","username":"ana","discriminator":"0","avatar":null},)"
         R"("content":"","timestamp":"2026-01-02T03:04:05.000000+00:00","edited_timestamp":null,"tts":false,)"
         R"("mention_everyone":false,"mentions":[],"mention_roles":[],"attachments":[],"embeds":[],"pinned":false,"type":0}})";
}

// Collects ids in order of delivery and passes over other events, so READY need not be removed
// before a comparison.
std::vector<std::string> messageIDs(const std::vector<Incoming::Data>& events) {
  std::vector<std::string> ids;
  for (const auto& event : events) {
    if (const auto* created = std::get_if<Incoming::MessageCreate>(&event)) ids.push_back(created->value->id());
  }
  return ids;
}

// With inflating on another thread, frames are handed back later and possibly several at once.
// State reports and events must still reach the handlers in the order of the frames that caused
// them.
TEST(RobustWebSocketBackgroundInflate, EventsAndReportsKeepTheOrderOfTheirFrames) {
  BackgroundHarness harness;
  harness.connection().opens();
  // A hello split over two frames.
  const std::string hello = harness.writer->message(frames::hello(41250));
  harness.connection().sendsBinary(hello.substr(0, 5));
  harness.connection().sendsBinary(hello.substr(5));
  ASSERT_TRUE(waitUntil([&] { return harness.sentOpcodes() == std::vector<int64_t>{2}; }));

  harness.deliveries.clear();
  harness.sends(frames::userReady("S1", 1));
  harness.sends(messageCreate(2, "100"));
  harness.sends(frames::heartbeatAck);
  harness.sends(messageCreate(3, "101"));
  harness.settleAfterInflating();
  EXPECT_TRUE(harness.socket->sessionOpen());
  // READY and the two messages. The acknowledgement between them is no dispatch frame and adds
  // nothing.
  ASSERT_EQ(harness.events.size(), 3u);
  EXPECT_TRUE(std::holds_alternative<Incoming::UserReady>(harness.events[0]));
  EXPECT_EQ(messageIDs(harness.events), (std::vector<std::string>{"100", "101"}));
  // READY's state report comes before its event, and the events after it do not overtake it.
  EXPECT_EQ(harness.deliveries, (std::vector<std::string>{"state", "event", "event", "event"}));

  // With nothing waiting, events reach the handler as their frames are handed back; a report that a
  // frame causes on the way is not overtaken by the events after it.
  harness.deliveries.clear();
  harness.sends(messageCreate(4, "102"));
  harness.sends(frames::reconnect);
  harness.sends(messageCreate(5, "103"));
  harness.settleAfterInflating();
  EXPECT_EQ(messageIDs(harness.events), (std::vector<std::string>{"100", "101", "102", "103"}));
  // The reconnect request drops the connection between two messages, so its state report stands
  // between their events. Message 103 was already received behind it and is still delivered, which
  // is why the resume below carries 5 and not 4.
  EXPECT_EQ(harness.deliveries, (std::vector<std::string>{"event", "state", "event"}));
  EXPECT_EQ(harness.connection().closedWith, 1006);

  // The resumed connection carries the last sequence number of the stream before it.
  ASSERT_TRUE(harness.resumesOnTheNextConnection());
  EXPECT_EQ(harness.sent()[0].at("d").as_object().at("seq").as_int64(), 5);
}

// A large frame takes longer to inflate and read than the small ones behind it. None of those may
// be delivered before it, even when they fill many batches.
TEST(RobustWebSocketBackgroundInflate, EventsBehindALargeReadyComeAfterItInTheirOrder) {
  BackgroundHarness harness;
  harness.connection().opens();
  harness.sends(frames::hello());
  ASSERT_TRUE(waitUntil([&] { return harness.sentOpcodes() == std::vector<int64_t>{2}; }));

  // A READY that outgrows the inflater's own buffer, then a burst of events spanning many hand-back
  // batches behind it.
  std::string ready = frames::userReady("S1", 1);
  // The searched text is five characters long, so the insertion lands right after the opening
  // brace of the payload. The new field ends with a comma because READY's own fields follow it.
  ready.insert(ready.find(R"("d":{)") + 5, R"("unread":")" + std::string(200 * 1024, 'x') + R"(",)");
  harness.sends(ready);
  std::vector<std::string> expected;
  for (int seq = 2; seq < 602; ++seq) {
    expected.push_back(std::to_string(1000 + seq));
    harness.sends(messageCreate(seq, expected.back()));
  }
  // 600 messages, with sequence numbers 2 to 601, and READY make 601 events.
  ASSERT_TRUE(waitUntil([&] { return harness.events.size() == expected.size() + 1; }));
  EXPECT_TRUE(std::holds_alternative<Incoming::UserReady>(harness.events[0]));
  EXPECT_EQ(messageIDs(harness.events), expected);
  EXPECT_TRUE(harness.socket->sessionOpen());
}

// The inflating thread finds the error, but closing and logging must come out as when inflating in
// place. The message sent right behind the corrupt bytes must not be delivered.
TEST(RobustWebSocketBackgroundInflate, ABrokenStreamIsReplacedAndNothingAfterTheBreakIsRead) {
  CapturedLog log;
  BackgroundHarness harness;
  ASSERT_TRUE(harness.opensSession());

  harness.connection().sendsBinary(std::string("\x07\x00\x00\xFF\xFF", 5));
  harness.sends(messageCreate(2, "100"));
  ASSERT_TRUE(waitUntil([&] { return harness.connection().closedWith == 1006; }));
  EXPECT_TRUE(log.contains("Receive error error=\"corrupt compressed data: invalid block type\"")) << log.text();
  harness.settleAfterInflating();
  // Still only READY, even after a further wait and turn of the loop.
  EXPECT_EQ(harness.events.size(), 1u);
  EXPECT_TRUE(harness.resumesOnTheNextConnection());
}

// Inflated frames can be waiting for the loop when the socket closes and opens again. They belong
// to the old connection and must not appear as events of the new one.
TEST(RobustWebSocketBackgroundInflate, WhatAReplacedConnectionStillHadQueuedIsDropped) {
  BackgroundHarness harness;
  ASSERT_TRUE(harness.opensSession());

  // Frames the old connection delivered, handed back only after it was replaced.
  for (int seq = 2; seq < 6; ++seq) harness.sends(messageCreate(seq, std::to_string(100 + seq)));
  // Closing and opening follow the sends without a turn of the loop between, so the four messages
  // cannot have been handed back before the replacement.
  harness.socket->close(1000);
  harness.socket->open();
  harness.settleAfterInflating();
  EXPECT_EQ(harness.events.size(), 1u);
  EXPECT_EQ(harness.connectionCount(), 2u);
}

// Handing back 200 events in one go would hold up everything else on the loop's thread. The test
// posts a call from the first event and measures how many deliveries come before it runs.
TEST(RobustWebSocketBackgroundInflate, ALongBurstIsHandedBackInBatchesWithTheLoopTurningBetween) {
  BackgroundHarness harness;
  ASSERT_TRUE(harness.opensSession());
  // Finishes what READY left queued, so that the handler added next first runs for an event of the
  // burst.
  harness.settle();

  // The first event of the burst posts a call; it runs before the burst's last event is delivered.
  bool posted = false;
  harness.socket->onEvent.addHandler([&](const Incoming::Data&) {
    // `std::exchange` returns the old value and sets the flag, so only the first event posts the
    // call.
    if (std::exchange(posted, true)) return;
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [&] { harness.deliveries.push_back("loop"); }, Qt::QueuedConnection);
  });
  harness.deliveries.clear();
  std::vector<std::string> expected;
  for (int seq = 2; seq < 202; ++seq) {
    expected.push_back(std::to_string(1000 + seq));
    harness.sends(messageCreate(seq, expected.back()));
  }
  QThread::msleep(50);  // the whole burst inflated before the loop turns
  ASSERT_TRUE(waitUntil([&] { return messageIDs(harness.events).size() == expected.size(); }));
  EXPECT_EQ(messageIDs(harness.events), expected);
  const auto loopTurn = std::find(harness.deliveries.begin(), harness.deliveries.end(), "loop");
  ASSERT_NE(loopTurn, harness.deliveries.end());
  // Without a turn between batches, "loop" would follow all 200 events at index 200. An index
  // below 150 shows that the loop ran while part of the burst was still waiting.
  EXPECT_LT(loopTurn - harness.deliveries.begin(), 150);
}

TEST(RobustWebSocketBackgroundInflate, AHandlerMayEndTheSocketWhileItsEventsAreHandedBack) {
  BackgroundHarness harness;
  ASSERT_TRUE(harness.opensSession());
  harness.settle();

  // Destroys the socket from inside its own event delivery. After the handler returns, the code
  // handing back events must not touch the socket or go on to the next event.
  harness.socket->onEvent.addHandler([&](const Incoming::Data&) { harness.socket.reset(); });
  for (int seq = 2; seq < 6; ++seq) harness.sends(messageCreate(seq, std::to_string(100 + seq)));
  harness.settleAfterInflating();
  EXPECT_FALSE(harness.socket);
  // The harness's own handler was added first and recorded 102 before the socket went. 103 to 105
  // were queued behind it and are not delivered.
  EXPECT_EQ(messageIDs(harness.events), (std::vector<std::string>{"102"}));
}

// The line of `log` from `start` to its end, or nothing.
std::string lineFrom(const std::string& log, std::string_view start) {
  const std::size_t at = log.find(start);
  if (at == std::string::npos) return {};
  // For a last line without a newline `find` gives `npos`, and `npos - at` is a count beyond the
  // end, which `substr` cuts to what is there.
  return log.substr(at, log.find('\n', at) - at);
}

// A large READY is read piece by piece while it is inflated. The result must equal a decode of the
// complete text, which serves as the reference here.
TEST(RobustWebSocketBackgroundInflate, ALargeReadyReadWhileInflatedGivesWhatTheWholeReadGives) {
  BackgroundHarness harness;
  ASSERT_TRUE(harness.identifies());

  // Over a megabyte, so that its guilds come over many of the inflater's steps.
  const std::string ready = largeReady(48, 20000);
  ASSERT_GT(ready.size(), 1024u * 1024u);
  harness.sends(ready);
  harness.sends(messageCreate(2, "100"));
  ASSERT_TRUE(waitUntil([&] { return harness.events.size() == 2; }));
  const GatewayIncoming whole = JSONDecoder().decode<GatewayIncoming>(ready);
  ASSERT_TRUE(std::holds_alternative<Incoming::UserReady>(harness.events[0]));
  // The event handed to handlers holds only the payload, so opcode, sequence number and type are
  // filled in to make it comparable. The comparison therefore tests the payload alone.
  expectSameUserReady(GatewayIncoming{GatewayIncomingOpcodes::dispatchEvent, harness.events[0], whole.seq, whole.type},
                      whole);
  EXPECT_EQ(messageIDs(harness.events), std::vector<std::string>{"100"});
  EXPECT_TRUE(harness.socket->sessionOpen());
}

TEST(RobustWebSocketBackgroundInflate, ALargeReadyThatDoesNotReadFailsAsWhenReadWhole) {
  // What is logged of the frame: why it is not a user's READY, and why it does not read at all.
  const auto linesOf = [](const std::string& log) {
    // A line that was not logged gives an empty string, so the newline stays as separator. That is
    // why the expected text of the second case starts with one.
    return lineFrom(log, "[READY] Not the READY of a user account") + "\n" + lineFrom(log, "Error decoding message");
  };
  const struct {
    const char* name;
    std::string ready;
    std::string logged;
  } cases[] = {
      // The user form's error names the guild; the bot form's is what drops the frame.
      {"a guild mid-list without a channel id",
       largeReady(24, 20000,
                  [](boost::json::object& guild, std::size_t index) {
                    // Damages one channel in the fourteenth guild, so earlier guilds have been
                    // read successfully before the error. The path in the log has to name exactly
                    // this place.
                    if (index == 13) guild["channels"].as_array()[1].as_object().erase("id");
                  }),
       "[READY] Not the READY of a user account, reading it as a bot's error=keyNotFound "
       "path=d/guilds/13/channels/1/id\nError decoding message error=keyNotFound path=d/application event=READY"},
      {"no JSON after its guilds", largeReady(24, 20000) + " x",
       "\nError decoding message error=dataCorrupted path=\"\" event=unreadable"},
  };
  for (const auto& [name, ready, logged] : cases) {
    SCOPED_TRACE(name);
    // Runs the same frames through both ways of inflating against one expected text, so the
    // piecewise read cannot differ from the whole read in what it logs or drops.
    for (const bool offThread : {false, true}) {
      SCOPED_TRACE(offThread ? "inflated on the connection's thread" : "inflated where it arrives");
      CapturedLog log(Logger::Level::notice);
      SocketHarness harness(RobustWebSocket::defaultReconnectInterval, offThread);
      ZlibStreamWriter writer;
      harness.connection().opens();
      harness.connection().sendsBinary(writer.message(frames::hello()));
      harness.connection().sendsBinary(writer.message(ready));
      harness.connection().sendsBinary(writer.message(messageCreate(2, "100")));
      // The message is sent behind the READY, so its arrival shows that the READY has been dealt
      // with. It being the only event shows that the READY was dropped while the stream went on.
      ASSERT_TRUE(waitUntil([&] { return harness.events.size() == 1; }));
      EXPECT_EQ(linesOf(log.text()), logged);
      EXPECT_TRUE(std::holds_alternative<Incoming::MessageCreate>(harness.events[0]));
      EXPECT_FALSE(harness.socket->sessionOpen());
    }
  }
}

// A READY is first read as a user's and, if that fails, as a bot's. With a large one the first
// attempt may begin during inflating; the failed attempt must not be repeated and logged again
// once the text is complete.
TEST(RobustWebSocketBackgroundInflate, ALargeBotReadyIsTriedAsAUsersOnceAndReadAsABots) {
  CapturedLog log(Logger::Level::notice);
  BackgroundHarness harness;
  harness.connection().opens();
  harness.sends(frames::hello());
  std::string guilds;
  for (int index = 0; index < 4000; ++index) {
    guilds += (index ? "," : "") + std::string(R"({"id":")") + std::to_string(500000 + index) + R"(","unavailable":true})";
  }
  std::string ready = frames::botReady("B1", 1);
  // Replaces the empty list, eleven characters with its name, by 4000 entries with ids from 500000
  // to 503999.
  ready.replace(ready.find(R"("guilds":[])"), 11, R"("guilds":[)" + guilds + "]");
  harness.sends(ready);
  ASSERT_TRUE(waitUntil([&] { return harness.events.size() == 1; }));
  ASSERT_TRUE(std::holds_alternative<Incoming::BotReady>(harness.events[0]));
  EXPECT_EQ(std::get<Incoming::BotReady>(harness.events[0]).value.guilds.size(), 4000u);
  const std::string text = log.text();
  const std::string notice = "Not the READY of a user account";
  ASSERT_NE(text.find(notice), std::string::npos) << text;
  // Searches again from one character after the first find, so a second notice would be found.
  EXPECT_EQ(text.find(notice, text.find(notice) + 1), std::string::npos) << text;
}

// Closing can also interrupt a READY that is only partly read. Neither it nor the message behind
// it may be delivered, and the half-read state must not leak into the next connection's READY.
TEST(RobustWebSocketBackgroundInflate, AConnectionClosedWhileItsLargeReadyIsReadDeliversNothingOfIt) {
  BackgroundHarness harness;
  ASSERT_TRUE(harness.identifies());
  harness.sends(largeReady(48, 20000));
  harness.sends(messageCreate(2, "100"));
  harness.socket->close(1000);
  harness.socket->open();
  harness.settleAfterInflating();
  EXPECT_TRUE(harness.events.empty());

  // The next connection's READY reads as ever.
  harness.writer = std::make_unique<ZlibStreamWriter>();
  // `opensSession` waits for exactly one event, so it also depends on the old connection having
  // delivered none.
  ASSERT_TRUE(harness.opensSession());
  EXPECT_EQ(harness.connectionCount(), 2u);
}

}  // namespace
