#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <tuple>
#include <utility>
#include <vector>

#include <QCoreApplication>
#include <QMetaObject>

namespace ambrell {

// Publish/subscribe over one kind of event. Handlers run on the main thread, each in a call of its
// own posted to the main event loop, in registration order; `notify` returns at once and may be
// called from any thread. Handlers that capture an object should hold it weakly (QPointer).
template <class... Event>
class EventDispatch {
 public:
  using Handler = std::function<void(const Event&...)>;

  EventDispatch() = default;
  EventDispatch(const EventDispatch&) = delete;
  EventDispatch& operator=(const EventDispatch&) = delete;

  // Ids count up from 1 and are never reused.
  int addHandler(Handler handler) {
    std::lock_guard lock(mutex_);
    const int id = nextId_++;
    handlers_.emplace_back(id, std::make_shared<const Handler>(std::move(handler)));
    return id;
  }

  // Whether a handler with that id was registered (and is now removed).
  bool removeHandler(int id) {
    std::lock_guard lock(mutex_);
    for (auto it = handlers_.begin(); it != handlers_.end(); ++it) {
      if (it->first == id) {
        handlers_.erase(it);
        return true;
      }
    }
    return false;
  }

  // Delivers the event to the handlers registered now; one that is added later does not get it.
  void notify(Event... event) const {
    std::vector<std::shared_ptr<const Handler>> snapshot;
    {
      std::lock_guard lock(mutex_);
      if (handlers_.empty()) return;
      snapshot.reserve(handlers_.size());
      for (const auto& entry : handlers_) snapshot.push_back(entry.second);
    }
    QCoreApplication* mainLoop = QCoreApplication::instance();
    Q_ASSERT_X(mainLoop, "EventDispatch::notify", "events are delivered on the main event loop");
    if (!mainLoop) return;
    // One copy of the event serves every handler.
    auto shared = std::make_shared<const std::tuple<Event...>>(std::move(event)...);
    for (auto& handler : snapshot) {
      QMetaObject::invokeMethod(
          mainLoop, [handler = std::move(handler), shared] { std::apply(*handler, *shared); }, Qt::QueuedConnection);
    }
  }

 private:
  mutable std::mutex mutex_;
  std::vector<std::pair<int, std::shared_ptr<const Handler>>> handlers_;
  int nextId_ = 1;
};

}  // namespace ambrell
