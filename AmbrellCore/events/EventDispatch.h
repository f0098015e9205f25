#pragma once

#include <atomic>
#include <concepts>
#include <functional>
#include <memory>
#include <mutex>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>

namespace ambrell {

// Publish/subscribe over one kind of event. Handlers run on the main thread, each in a call of its
// own posted to the main event loop, in registration order; `notify` returns at once and may be
// called from any thread. Handlers that capture an object should hold it weakly (QPointer).
//
// A handler that is removed gets nothing more: deliveries already posted for it are dropped when they
// come due, so a view that removes its handler (on the main thread) is never called after that. Only
// a delivery that is running at that moment, on the main thread while the removal happens on another,
// runs to its end.
//
// Each notification makes one shared, immutable copy of the event that every handler reads. A handler
// registered with `addSharedHandler` receives that shared copy itself and can hand it on to another
// dispatch with `notify(shared)`, so an event passes through a chain of dispatches without being
// copied again; or, running on the main loop already, with `deliver(shared)`, which calls that
// dispatch's handlers in place instead of posting them another trip through the loop.
template <class... Event>
class EventDispatch {
 public:
  using Handler = std::function<void(const Event&...)>;
  // Never null.
  using SharedEvent = std::shared_ptr<const std::tuple<Event...>>;
  using SharedHandler = std::function<void(const SharedEvent&)>;

  EventDispatch() = default;
  EventDispatch(const EventDispatch&) = delete;
  EventDispatch& operator=(const EventDispatch&) = delete;

  // Ids count up from 1 and are never reused; both kinds of handler share them.
  int addHandler(Handler handler) {
    return addSharedHandler(
        [handler = std::move(handler)](const SharedEvent& event) { std::apply(handler, *event); });
  }

  int addSharedHandler(SharedHandler handler) {
    std::lock_guard lock(mutex_);
    const int id = nextId_++;
    handlers_.emplace_back(id, std::make_shared<Registration>(std::move(handler)));
    republish();
    return id;
  }

  // Whether a handler with that id was registered (and is now removed). Its deliveries that are
  // still queued are cancelled.
  bool removeHandler(int id) {
    std::lock_guard lock(mutex_);
    for (auto it = handlers_.begin(); it != handlers_.end(); ++it) {
      if (it->first == id) {
        it->second->alive.store(false);
        handlers_.erase(it);
        republish();
        return true;
      }
    }
    return false;
  }

  // Delivers the event to the handlers registered now; one that is added later does not get it.
  // The event is copied (or moved, when given as a temporary) into its shared copy only when there
  // is a handler to read it.
  // (A shared event goes to the overload below even where it would convert to an event, as it does
  // to a bool.)
  template <class... Args>
    requires(!std::same_as<std::remove_cvref_t<Args>, SharedEvent> && ...)
  void notify(Args&&... event) const {
    const auto snapshot = registeredHandlers();
    if (snapshot->empty()) return;
    post(*snapshot, std::make_shared<const std::tuple<Event...>>(std::forward<Args>(event)...));
  }

  // Delivers an event that another dispatch shared with its handlers, without copying it.
  void notify(const SharedEvent& event) const {
    Q_ASSERT_X(event, "EventDispatch::notify", "a shared event is never null");
    const auto snapshot = registeredHandlers();
    if (snapshot->empty()) return;
    post(*snapshot, event);
  }

  // Calls the handlers registered now with an event that another dispatch shared, on the calling
  // thread, each in turn, before it returns: for a handler that is itself being delivered on the main
  // loop and hands its event on, so that the event does not wait for another turn of the loop. A
  // handler that an earlier one of the same round removes is not called; one added during the round
  // does not get the event. Only on the main thread.
  void deliver(const SharedEvent& event) const {
    Q_ASSERT_X(event, "EventDispatch::deliver", "a shared event is never null");
    Q_ASSERT_X(QCoreApplication::instance() && QThread::currentThread() == QCoreApplication::instance()->thread(),
               "EventDispatch::deliver", "handlers run on the main thread");
    // The list is held for the whole round: a handler may remove handlers or destroy this dispatch.
    const auto snapshot = registeredHandlers();
    for (const auto& registration : *snapshot) {
      if (registration->alive.load()) registration->handler(event);
    }
  }

 private:
  // A handler as registered; each queued delivery holds it and checks `alive` when it comes due.
  struct Registration {
    explicit Registration(SharedHandler handler) : handler(std::move(handler)) {}
    const SharedHandler handler;
    std::atomic<bool> alive{true};
  };
  using Handlers = std::vector<std::shared_ptr<Registration>>;

  // The handlers as a notification finds them; a list once published is never changed, so a
  // notification takes it without copying it.
  std::shared_ptr<const Handlers> registeredHandlers() const {
    std::lock_guard lock(mutex_);
    return published_;
  }

  // Called with the mutex held, after every change of `handlers_`.
  void republish() {
    auto handlers = std::make_shared<Handlers>();
    handlers->reserve(handlers_.size());
    for (const auto& entry : handlers_) handlers->push_back(entry.second);
    published_ = std::move(handlers);
  }

  static void post(const Handlers& handlers, const SharedEvent& event) {
    QCoreApplication* mainLoop = QCoreApplication::instance();
    Q_ASSERT_X(mainLoop, "EventDispatch::notify", "events are delivered on the main event loop");
    if (!mainLoop) return;
    for (const auto& registration : handlers) {
      QMetaObject::invokeMethod(
          mainLoop,
          [registration, event] {
            if (registration->alive.load()) registration->handler(event);
          },
          Qt::QueuedConnection);
    }
  }

  mutable std::mutex mutex_;
  std::vector<std::pair<int, std::shared_ptr<Registration>>> handlers_;
  std::shared_ptr<const Handlers> published_ = std::make_shared<const Handlers>();
  int nextId_ = 1;
};

}  // namespace ambrell
