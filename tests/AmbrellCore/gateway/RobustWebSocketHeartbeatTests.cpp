// The heartbeat and the reactions to the network coming and going.
#include <gtest/gtest.h>

#include "tests/AmbrellCore/gateway/SocketHarness.h"
#include "tests/support/CapturedLog.h"

using namespace ambrell;
using namespace tarnwick::test;

namespace {

using Ms = std::chrono::milliseconds;

std::size_t beatsSent(SocketHarness& harness) {
  const auto opcodes = harness.sentOpcodes();
  return static_cast<std::size_t>(std::count(opcodes.begin(), opcodes.end(), 1));
}

TEST(RobustWebSocketHeartbeat, BeatsFirstAtARandomPointThenEveryIntervalAndNeedsEachAcknowledged) {
  for (const double random : {0.0, 0.25, 1.0}) {
    SCOPED_TRACE(random);
    SocketHarness harness;
    harness.random = random;
    harness.hello(40000);
    const Ms first(static_cast<int>(40000 * random));
    if (first > Ms(0)) {
      harness.advance(first - 1ms);
      EXPECT_EQ(beatsSent(harness), 0u);
    }
    harness.advance(first > Ms(0) ? 1ms : 0ms);
    EXPECT_EQ(beatsSent(harness), 1u);
    harness.receive(frames::heartbeatAck);
    harness.advance(39999ms);
    EXPECT_EQ(beatsSent(harness), 1u);
    harness.advance(1ms);
    EXPECT_EQ(beatsSent(harness), 2u);
    // Unanswered: a quarter of the interval later the connection is dropped.
    harness.expectDroppedAfter(10000ms);
  }
}

TEST(RobustWebSocketHeartbeat, ASecondHelloStartsTheBeatAfresh) {
  SocketHarness harness;
  harness.random = 0.0;
  harness.hello(40000);
  harness.advance(0ms);
  ASSERT_EQ(beatsSent(harness), 1u);
  // The first beat's acknowledgement is still awaited, yet the new beat goes out, with its own
  // quarter-interval time-out.
  harness.receive(frames::hello(20000));
  harness.advance(0ms);
  EXPECT_EQ(beatsSent(harness), 2u);
  harness.expectDroppedAfter(5000ms);
}

TEST(RobustWebSocketHeartbeat, AnIntervalOutsideOneSecondToTenMinutesIsABrokenHello) {
  const struct {
    int64_t intervalMs;
    bool accepted;
  } cases[] = {{0, false}, {-40000, false}, {999, false}, {1000, true}, {600000, true}, {600001, false}};
  for (const auto& [intervalMs, accepted] : cases) {
    SCOPED_TRACE(intervalMs);
    CapturedLog log;
    SocketHarness harness;
    harness.hello(intervalMs);
    EXPECT_EQ(harness.socket->connected(), accepted);
    if (accepted) {
      EXPECT_EQ(harness.sentOpcodes(), (std::vector<int64_t>{2}));
    } else {
      EXPECT_TRUE(harness.connection().sent.empty());
      EXPECT_EQ(harness.connection().closedWith, 1006);
      EXPECT_TRUE(log.contains("[HELLO] Heartbeat interval out of range heartbeat_interval=" +
                               std::to_string(intervalMs)));
    }
  }
}

TEST(RobustWebSocketHeartbeat, TheTimersOfAnEndedConnectionDoNotReachTheNextOne) {
  SocketHarness harness;
  harness.random = 0.0;
  harness.hello(40000);
  harness.receive(frames::userReady("S1", 1));
  harness.advance(0ms);  // a beat whose acknowledgement is due at 10 s
  harness.advance(5000ms);
  harness.connection().closes(4000);
  harness.settle();
  harness.advance(3800ms);
  ASSERT_EQ(harness.connectionCount(), 2u);
  // The old beat's deadline passes while the new connection waits for its hello.
  harness.advance(1200ms);
  EXPECT_TRUE(harness.connection().running);
  harness.hello(40000);
  harness.advance(0ms);
  EXPECT_EQ(beatsSent(harness), 1u) << "the new connection beats at once: no old acknowledgement is awaited";
}

TEST(RobustWebSocketReachability, LosingTheNetworkTestsTheConnectionWithAQuickBeat) {
  CapturedLog log;
  SocketHarness harness;
  harness.random = 1.0;  // no beat of its own for the whole first interval
  harness.hello(40000);
  harness.settle();
  harness.network->set(false);
  harness.settle();
  EXPECT_FALSE(harness.socket->reachable());
  EXPECT_EQ(harness.stateChanges.back(), std::make_pair(false, false));
  EXPECT_EQ(beatsSent(harness), 1u) << "the expedited beat";
  // Gone again before that beat is answered: nothing more is sent.
  harness.network->set(true);
  harness.network->set(false);
  EXPECT_EQ(beatsSent(harness), 1u);
  EXPECT_TRUE(log.contains("Skipping sending heartbeat reason=\"already waiting for one\""));
  harness.expectDroppedAfter(4000ms);
}

TEST(RobustWebSocketReachability, RegainingTheNetworkStartsTheBackOffAgain) {
  CapturedLog log;
  SocketHarness harness;
  harness.connection().fails(QStringLiteral("Network unreachable"));
  harness.advance(3800ms);
  harness.connection().fails(QStringLiteral("Network unreachable"));
  harness.advance(6000ms);
  harness.connection().fails(QStringLiteral("Network unreachable"));
  ASSERT_EQ(harness.connectionCount(), 3u);
  // Waiting 10.4 s for the fourth attempt; the network goes and comes back.
  harness.network->set(false);
  EXPECT_TRUE(harness.connection().sent.empty()) << "nothing to test while not connected";
  harness.network->set(true);
  harness.advance(3800ms);
  EXPECT_EQ(harness.connectionCount(), 4u);

  // While connected, regaining it only resets the count.
  harness.hello();
  harness.network->set(false);
  harness.network->set(true);
  EXPECT_TRUE(log.contains("Already connected, not reconnecting"));
}

TEST(RobustWebSocketReachability, TheFirstObservationAndRepeatedReportsAreNoChange) {
  {
    SocketHarness harness;
    EXPECT_TRUE(harness.socket->reachable());
    // Each new connection starts the monitor again and sees the same state: the back-off goes on.
    harness.connection().fails(QStringLiteral("refused"));
    harness.advance(3800ms);
    harness.network->set(true);
    harness.connection().fails(QStringLiteral("refused"));
    harness.advance(5999ms);
    EXPECT_EQ(harness.connectionCount(), 2u);
    harness.advance(1ms);
    EXPECT_EQ(harness.connectionCount(), 3u);
  }
  {
    SocketHarness harness;
    harness.network->reachable = false;
    harness.socket->close(1000);
    // A change while the monitor was stopped is seen when the next connection starts it.
    harness.socket->open();
    EXPECT_FALSE(harness.socket->reachable());
  }
}

}  // namespace
