#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include <QThread>

#include "AmbrellCore/events/EventDispatch.h"
#include "tests/support/EventLoop.h"

using namespace ambrell;
using tarnwick::test::drainEvents;

namespace {

TEST(EventDispatch, IdsCountFromOneAndAreNeverReused) {
  EventDispatch<int> dispatch;
  EXPECT_EQ(dispatch.addHandler([](int) {}), 1);
  EXPECT_EQ(dispatch.addHandler([](int) {}), 2);
  EXPECT_TRUE(dispatch.removeHandler(2));
  EXPECT_FALSE(dispatch.removeHandler(2));
  EXPECT_FALSE(dispatch.removeHandler(99));
  EXPECT_EQ(dispatch.addHandler([](int) {}), 3);
}

TEST(EventDispatch, DeliversLaterOnTheMainThreadInRegistrationOrder) {
  EventDispatch<std::string> dispatch;
  std::vector<std::string> calls;
  dispatch.addHandler([&](const std::string& event) {
    EXPECT_EQ(QThread::currentThread(), QCoreApplication::instance()->thread());
    calls.push_back("first:" + event);
  });
  const int second = dispatch.addHandler([&](const std::string& event) { calls.push_back("second:" + event); });
  dispatch.addHandler([&](const std::string& event) { calls.push_back("third:" + event); });

  dispatch.notify("a");
  EXPECT_TRUE(calls.empty()) << "handlers run after the notifying code has gone on";
  // A handler added after the notification does not get that event.
  dispatch.addHandler([&](const std::string& event) { calls.push_back("late:" + event); });
  drainEvents();
  EXPECT_EQ(calls, (std::vector<std::string>{"first:a", "second:a", "third:a"}));

  calls.clear();
  dispatch.removeHandler(second);
  dispatch.notify("b");
  drainEvents();
  EXPECT_EQ(calls, (std::vector<std::string>{"first:b", "third:b", "late:b"}));
}

TEST(EventDispatch, NotifyFromAnotherThreadStillDeliversOnTheMainThread) {
  EventDispatch<bool, bool> dispatch;
  std::vector<std::pair<bool, bool>> calls;
  dispatch.addHandler([&](const bool& open, const bool& reachable) {
    EXPECT_EQ(QThread::currentThread(), QCoreApplication::instance()->thread());
    calls.emplace_back(open, reachable);
  });
  std::thread worker([&] {
    for (int index = 0; index < 100; ++index) dispatch.notify(index % 2 == 0, true);
  });
  worker.join();
  ASSERT_TRUE(tarnwick::test::waitUntil([&] { return calls.size() == 100; }));
  EXPECT_EQ(calls.front(), std::make_pair(true, true));
  EXPECT_EQ(calls[1], std::make_pair(false, true));
}

TEST(EventDispatch, VoidEventsAndNoHandlers) {
  EventDispatch<> dispatch;
  dispatch.notify();  // nothing registered: nothing happens
  int count = 0;
  dispatch.addHandler([&] { ++count; });
  dispatch.notify();
  dispatch.notify();
  drainEvents();
  EXPECT_EQ(count, 2);
}

}  // namespace
