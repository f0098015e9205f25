/*
 * Pins the delivery rules of EventDispatch: notify posts an event and returns, and the handlers
 * run later on the main thread in the order they were added. Most tests therefore register
 * handlers, notify, check or change something while the event is still pending, and then call
 * drainEvents to let the loop run. Handlers write into local vectors captured by reference, so the
 * loop must be drained before those locals go out of scope. Further tests count copies of the
 * event, pass a shared event from one dispatch to another, and deliver in place without the loop.
 */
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

// An event that counts the copies and moves made of it.
struct Counted {
  struct Counts {
    int copies = 0;
    int moves = 0;
  };
  // Copies and moves take over this pointer, so one event and everything made from it count into
  // the same Counts, which must outlive them.
  Counts* counts;

  explicit Counted(Counts& counts) : counts(&counts) {}
  Counted(const Counted& other) : counts(other.counts) { ++counts->copies; }
  Counted(Counted&& other) noexcept : counts(other.counts) { ++counts->moves; }
  // With assignment deleted, construction is the only way to duplicate an event, so the two
  // counters miss nothing.
  Counted& operator=(const Counted&) = delete;
  Counted& operator=(Counted&&) = delete;
};

// Removing id 2 does not free it: the next handler gets 3. Removing an id twice, or one that was
// never given out, returns false and changes nothing.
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
    // The main thread is taken to be the one that owns the application object, so a
    // QCoreApplication must exist before this runs.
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
  // The handler added late missed "a" but is registered by now, so "b" reaches first, third and
  // late, in that order.
  dispatch.removeHandler(second);
  dispatch.notify("b");
  drainEvents();
  EXPECT_EQ(calls, (std::vector<std::string>{"first:b", "third:b", "late:b"}));
}

TEST(EventDispatch, ARemovedHandlerGetsNothingMoreEvenWhatWasAlreadyPosted) {
  EventDispatch<int> dispatch;
  std::vector<std::string> calls;
  // The ids are known only once addHandler has returned, so the lambdas capture these variables by
  // reference and read them when they run. Until then 0 stands in, and ids start at 1.
  int removedBySibling = 0;
  int removesItself = 0;
  dispatch.addHandler([&](int event) {
    calls.push_back("first:" + std::to_string(event));
    // A handler that removes another during a delivery round: the other does not get this event.
    if (event == 1) dispatch.removeHandler(removedBySibling);
  });
  // Builds a handler that logs under a name. The name is captured by value because the parameter
  // is gone by the time the handler runs.
  const auto record = [&](const char* name) {
    return [&calls, name](int event) { calls.push_back(name + (":" + std::to_string(event))); };
  };
  const int removedBeforeTheLoop = dispatch.addHandler(record("gone"));
  removedBySibling = dispatch.addSharedHandler(
      [&](const EventDispatch<int>::SharedEvent& event) { record("sibling")(std::get<0>(*event)); });
  removesItself = dispatch.addHandler([&](int event) {
    calls.push_back("self:" + std::to_string(event));
    dispatch.removeHandler(removesItself);
  });
  const int removedByAnotherThread = dispatch.addHandler(record("thread"));

  // Both events are posted for every handler before any of them runs.
  dispatch.notify(1);
  // For event 1, "first" logs and removes the sibling, then "self" logs and removes itself. The
  // sibling's event 1 was already posted but is dropped. For event 2 only "first" is left, so the
  // list has three entries.
  dispatch.notify(2);
  EXPECT_TRUE(dispatch.removeHandler(removedBeforeTheLoop));
  std::thread remover([&] { EXPECT_TRUE(dispatch.removeHandler(removedByAnotherThread)); });
  // Joining before the drain makes sure the removal from the other thread is complete before a
  // handler can run.
  remover.join();
  drainEvents();
  EXPECT_EQ(calls, (std::vector<std::string>{"first:1", "self:1", "first:2"}));
}

TEST(EventDispatch, NotifyFromAnotherThreadStillDeliversOnTheMainThread) {
  EventDispatch<bool, bool> dispatch;
  std::vector<std::pair<bool, bool>> calls;
  // The handler runs on the main thread only, so the vector needs no lock even though the
  // notifications come from a worker.
  dispatch.addHandler([&](const bool& open, const bool& reachable) {
    EXPECT_EQ(QThread::currentThread(), QCoreApplication::instance()->thread());
    calls.emplace_back(open, reachable);
  });
  std::thread worker([&] {
    for (int index = 0; index < 100; ++index) dispatch.notify(index % 2 == 0, true);
  });
  worker.join();
  // The ASSERT guards the reads below, which need at least two entries. Index 0 is even and gives
  // (true, true), index 1 gives (false, true), so the worker's order is kept.
  ASSERT_TRUE(tarnwick::test::waitUntil([&] { return calls.size() == 100; }));
  EXPECT_EQ(calls.front(), std::make_pair(true, true));
  EXPECT_EQ(calls[1], std::make_pair(false, true));
}

TEST(EventDispatch, VoidEventsAndNoHandlers) {
  EventDispatch<> dispatch;
  dispatch.notify();  // nothing registered: nothing happens
  int count = 0;
  dispatch.addHandler([&] { ++count; });
  // Two notifications before the loop runs are not merged into one: the handler is called twice.
  dispatch.notify();
  dispatch.notify();
  drainEvents();
  EXPECT_EQ(count, 2);
}

// The price of a notification must not grow with the number of handlers. A named event is copied
// once into shared storage and a temporary is moved there once; with no handler that storage is
// not filled, so even a temporary stays unmoved.
TEST(EventDispatch, NotifyCopiesTheEventOnceForAllHandlersAndNotAtAllWithoutOne) {
  struct Case {
    const char* name;
    int handlers;
    bool temporary;
    int copies;
    int moves;
  };
  const Case cases[] = {
      {"no handler, a named event", 0, false, 0, 0},
      {"no handler, a temporary", 0, true, 0, 0},
      {"two handlers, a named event", 2, false, 1, 0},
      {"two handlers, a temporary", 2, true, 0, 1},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    Counted::Counts counts;
    EventDispatch<Counted> dispatch;
    // Keeps addresses only, to compare them after the drain; the events are not read through these
    // pointers.
    std::vector<const Counted*> seen;
    for (int index = 0; index < test.handlers; ++index) {
      dispatch.addHandler([&](const Counted& event) { seen.push_back(&event); });
    }
    // This constructor counts nothing, so the totals below come from notify and the delivery
    // alone.
    Counted event(counts);
    if (test.temporary) dispatch.notify(std::move(event));
    else dispatch.notify(event);
    drainEvents();
    EXPECT_EQ(counts.copies, test.copies);
    EXPECT_EQ(counts.moves, test.moves);
    ASSERT_EQ(seen.size(), static_cast<std::size_t>(test.handlers));
    if (test.handlers > 1) {
      EXPECT_EQ(seen[0], seen[1]) << "every handler reads the one shared copy";
    }
  }
}

TEST(EventDispatch, AHandlerPassesTheSharedEventOnWithoutACopy) {
  Counted::Counts counts;
  EventDispatch<Counted> first;
  EventDispatch<Counted> second;
  const Counted* received = nullptr;
  std::vector<std::string> calls;
  first.addSharedHandler([&](const EventDispatch<Counted>::SharedEvent& event) {
    received = &std::get<0>(*event);
    // Hands over the shared pointer instead of the event, so the second dispatch can serve its
    // handlers from the same object. The address checks below would fail on a copy.
    second.notify(event);
  });
  // Both kinds of handler share one registration order and one sequence of ids.
  const int plain = second.addHandler([&](const Counted& event) {
    EXPECT_EQ(&event, received);
    calls.push_back("plain");
  });
  second.addSharedHandler([&](const EventDispatch<Counted>::SharedEvent& event) {
    EXPECT_EQ(&std::get<0>(*event), received);
    calls.push_back("shared");
  });
  const int removed = second.addSharedHandler([&](const auto&) { calls.push_back("removed"); });
  second.addHandler([&](const Counted&) { calls.push_back("last"); });
  // The plain handler, the shared one and the removed one were added in a row, so the ids differ
  // by two.
  EXPECT_EQ(removed, plain + 2);
  EXPECT_TRUE(second.removeHandler(removed));

  first.notify(Counted(counts));
  // The second dispatch is notified from inside a handler, during the first drain. The second
  // drain gives its handlers their turn.
  drainEvents();
  drainEvents();
  ASSERT_NE(received, nullptr);
  EXPECT_EQ(calls, (std::vector<std::string>{"plain", "shared", "last"}));
  EXPECT_EQ(counts.copies, 0);
  EXPECT_EQ(counts.moves, 1) << "only into the first dispatch's shared copy";
}

TEST(EventDispatch, APassedOnEventIsNotTakenForAnEventItConvertsTo) {
  // A shared pointer converts to bool; passed on, it must still arrive as the event it holds.
  EventDispatch<bool> first;
  EventDispatch<bool> second;
  first.addSharedHandler([&](const EventDispatch<bool>::SharedEvent& event) {
    // A named, non-const pointer is passed first as it is and then as a temporary, so both ways of
    // calling notify are covered.
    EventDispatch<bool>::SharedEvent handedOn = event;
    second.notify(handedOn);
    second.notify(std::move(handedOn));
  });
  std::vector<bool> received;
  second.addHandler([&](const bool& event) { received.push_back(event); });
  // False is the telling value: a non-null pointer taken for a bool would arrive as true.
  first.notify(false);
  drainEvents();
  drainEvents();
  EXPECT_EQ(received, (std::vector<bool>{false, false}));
}

TEST(EventDispatch, ADeliveryInPlaceCallsTheHandlersOfNowBeforeItReturns) {
  using Shared = EventDispatch<std::string>::SharedEvent;
  EventDispatch<std::string> outer;
  EventDispatch<std::string> inner;
  std::vector<std::string> calls;
  Shared delivered;
  outer.addSharedHandler([&](const Shared& event) {
    delivered = event;
    // Runs the inner handlers before it returns, which is why "after the round" is logged last.
    inner.deliver(event);
    calls.push_back("after the round");
  });
  int removedBySibling = 0;
  inner.addSharedHandler([&](const Shared& event) {
    EXPECT_EQ(event, delivered) << "the shared event itself";
    calls.push_back("first:" + std::get<0>(*event));
    // Both changes are made in the middle of a round. The removal takes effect at once, so
    // "removed" is not called; the new handler has to wait for a later delivery, so "added" is not
    // logged either.
    inner.removeHandler(removedBySibling);
    inner.addHandler([&](const std::string&) { calls.push_back("added"); });
  });
  removedBySibling = inner.addHandler([&](const std::string&) { calls.push_back("removed"); });
  inner.addHandler([&](const std::string& event) { calls.push_back("last:" + event); });

  outer.notify(std::string("a"));
  drainEvents();
  EXPECT_EQ(calls, (std::vector<std::string>{"first:a", "last:a", "after the round"}));
  // Nothing was posted for the inner dispatch: a later turn of the loop calls no one.
  calls.clear();
  // The handler added during the round is still registered and would log here if the delivery had
  // also posted the event.
  drainEvents();
  EXPECT_TRUE(calls.empty());
}

}  // namespace
