/*
 * Checks how TypingIndicators adds notices to a ServerContext and takes them out again nine
 * seconds later, with a manual timer source in place of real time. Each test adds notices, moves
 * the clock and reads the channel's list back from the context.
 */
#include <gtest/gtest.h>

#include "app/core/ServerContext.h"
#include "app/navigation/TypingIndicators.h"
#include "tests/support/ManualTimerSource.h"

namespace tarnwick {
namespace {

using std::chrono::milliseconds;

ambrell::TypingStart notice(std::string user, std::string channel, int64_t timestamp) {
  return ambrell::TypingStart{std::move(user), std::move(channel), std::nullopt, timestamp, std::nullopt};
}

class TypingIndicatorsTest : public ::testing::Test {
 protected:
  // "user:timestamp" of each notice in the channel's list; "absent" when the channel has none.
  std::vector<std::string> listed(const std::string& channel) const {
    const auto found = context.typingStarted().find(channel);
    if (found == context.typingStarted().end()) return {"absent"};
    std::vector<std::string> notices;
    for (const auto& typing : found->second) notices.push_back(typing.user_id + ":" + std::to_string(typing.timestamp));
    return notices;
  }

  ServerContext context;
  test::ManualTimerSource timers;
  // Read through the lambda below at each call, so a test can change the signed-in user after the
  // indicators are built.
  std::optional<std::string> self = "me";
  // Declared last because it refers to the context, the timers and the user above.
  TypingIndicators typing{context, timers, [this] { return self; }};
};

TEST_F(TypingIndicatorsTest, OwnNoticesChangeNothing) {
  int changes = 0;
  QObject::connect(&context, &ServerContext::typingStartedChanged, [&] { ++changes; });
  typing.add(notice("me", "c", 1));
  EXPECT_EQ(changes, 0);
  EXPECT_EQ(listed("c"), std::vector<std::string>{"absent"});
  // An own notice must not even start a timer.
  EXPECT_TRUE(timers.pendingDelays().empty());
}

TEST_F(TypingIndicatorsTest, ANewerNoticeReplacesTheOlderAndLivesNineSecondsFromItsOwnArrival) {
  typing.add(notice("ada", "c", 100));
  timers.advance(milliseconds(5000));
  typing.add(notice("ada", "c", 105));
  EXPECT_EQ(listed("c"), std::vector<std::string>{"ada:105"});
  timers.advance(milliseconds(4000));  // the first notice's removal finds nothing of its own
  EXPECT_EQ(listed("c"), std::vector<std::string>{"ada:105"});
  // The second notice arrived at 5000 ms and the clock now stands at 13999, which makes it 8999 ms
  // old; the next millisecond completes its nine seconds.
  timers.advance(milliseconds(4999));
  EXPECT_EQ(listed("c"), std::vector<std::string>{"ada:105"});
  timers.advance(milliseconds(1));
  EXPECT_EQ(listed("c"), std::vector<std::string>{}) << "the channel keeps an empty list";
}

TEST_F(TypingIndicatorsTest, ASecondNoticeWithTheSameTimestampGoesWithTheFirst) {
  typing.add(notice("ada", "c", 100));
  timers.advance(milliseconds(3000));
  typing.add(notice("ada", "c", 100));
  // The first notice is now 9000 ms old, the second only 6000. Both carry timestamp 100, so the
  // first one's removal matches the second and takes it early.
  timers.advance(milliseconds(6000));
  EXPECT_EQ(listed("c"), std::vector<std::string>{});
}

TEST_F(TypingIndicatorsTest, UsersAreListedInArrivalOrderAndExpireOnTheirOwn) {
  typing.add(notice("ada", "c", 1));
  timers.advance(milliseconds(2000));
  typing.add(notice("bo", "c", 2));
  typing.add(notice("cy", "elsewhere", 3));
  EXPECT_EQ(listed("c"), (std::vector<std::string>{"ada:1", "bo:2"}));
  EXPECT_EQ(listed("elsewhere"), std::vector<std::string>{"cy:3"});
  // Ada's notice is 9000 ms old and goes; bo's is 7000 and stays for another 2000.
  timers.advance(milliseconds(7000));
  EXPECT_EQ(listed("c"), std::vector<std::string>{"bo:2"});
  timers.advance(milliseconds(2000));
  EXPECT_EQ(listed("c"), std::vector<std::string>{});
  EXPECT_EQ(listed("elsewhere"), std::vector<std::string>{});
}

TEST_F(TypingIndicatorsTest, WithoutASignedInUserEveryNoticeIsSomeoneElses) {
  self.reset();
  typing.add(notice("me", "c", 1));
  EXPECT_EQ(listed("c"), std::vector<std::string>{"me:1"});
}

}  // namespace
}  // namespace tarnwick
