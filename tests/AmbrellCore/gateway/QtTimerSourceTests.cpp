/*
 * Exercises timers whose lifetime is that of the returned handle: resetting it cancels the timer,
 * even from inside its own callback. Two of the tests start a 1ms one-shot as a marker, so that a
 * 0ms timer that should be dead has had its chance to fire before the result is checked.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <vector>

#include "AmbrellCore/gateway/QtTimerSource.h"
#include "tests/support/EventLoop.h"

using namespace ambrell;
using namespace std::chrono_literals;
using tarnwick::test::waitUntil;

namespace {

TEST(QtTimerSource, OneShotsFireOnceAndCancelledTimersNever) {
  QtTimerSource source;
  std::vector<const char*> fired;
  auto once = source.startOneShot(0ms, [&] { fired.push_back("once"); });
  auto cancelled = source.startOneShot(0ms, [&] { fired.push_back("cancelled"); });
  cancelled.reset();
  // A timer that ends itself from its own callback.
  std::unique_ptr<TimerSource::Timer> selfEnding;
  selfEnding = source.startOneShot(0ms, [&] {
    fired.push_back("self-ending");
    selfEnding.reset();
  });
  bool last = false;
  auto marker = source.startOneShot(1ms, [&] { last = true; });
  ASSERT_TRUE(waitUntil([&] { return last; }));
  EXPECT_EQ(fired, (std::vector<const char*>{"once", "self-ending"}));
}

TEST(QtTimerSource, RepeatingTimersTickUntilDestroyed) {
  QtTimerSource source;
  int ticks = 0;
  std::unique_ptr<TimerSource::Timer> repeating;
  repeating = source.startRepeating(0ms, [&] {
    // The third tick destroys the running timer; a fourth would show in the count read after the
    // marker.
    if (++ticks == 3) repeating.reset();
  });
  ASSERT_TRUE(waitUntil([&] { return ticks == 3; }));
  bool later = false;
  auto marker = source.startOneShot(1ms, [&] { later = true; });
  ASSERT_TRUE(waitUntil([&] { return later; }));
  EXPECT_EQ(ticks, 3);
}

TEST(QtTimerSource, TheHandleOfAFiredTimerDoesNotCancelANewerOne) {
  QtTimerSource source;
  bool firstFired = false;
  auto first = source.startOneShot(0ms, [&] { firstFired = true; });
  ASSERT_TRUE(waitUntil([&] { return firstFired; }));
  // Qt hands the stopped timer's id out again.
  bool secondFired = false;
  auto second = source.startOneShot(0ms, [&] { secondFired = true; });
  // The first handle outlived its timer. If it cancelled by id alone, it would stop the second
  // timer, which may have been given the same id.
  first.reset();
  EXPECT_TRUE(waitUntil([&] { return secondFired; }));
}

}  // namespace
