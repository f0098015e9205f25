/*
 * Runs callbacks from Qt timer events. Starting a timer registers it on the Receiver and records
 * its callback in entries_; the event returns through the Receiver to fired(), which finds the
 * callback by timer id. Destroying the returned Handle cancels the timer, so callers keep it while
 * they want the callback. The source must outlive its handles, which refer back to it.
 */
#include "AmbrellCore/gateway/QtTimerSource.h"

#include <algorithm>
#include <limits>

#include <QTimerEvent>

namespace ambrell {

class QtTimerSource::Receiver final : public QObject {
 public:
  explicit Receiver(QtTimerSource& source) : source_(source) {}

 protected:
  void timerEvent(QTimerEvent* event) override { source_.fired(event->timerId()); }

 private:
  QtTimerSource& source_;
};

class QtTimerSource::Handle final : public TimerSource::Timer {
 public:
  Handle(QtTimerSource& source, int timerId, std::uint64_t serial)
      : source_(source), timerId_(timerId), serial_(serial) {}
  ~Handle() override { source_.cancel(timerId_, serial_); }

 private:
  QtTimerSource& source_;
  int timerId_;
  std::uint64_t serial_;
};

QtTimerSource::QtTimerSource() : receiver_(std::make_unique<Receiver>(*this)) {}

QtTimerSource::~QtTimerSource() = default;

std::unique_ptr<TimerSource::Timer> QtTimerSource::startOneShot(std::chrono::milliseconds delay,
                                                                std::function<void()> fire) {
  return start(delay, false, std::move(fire));
}

std::unique_ptr<TimerSource::Timer> QtTimerSource::startRepeating(std::chrono::milliseconds interval,
                                                                  std::function<void()> tick) {
  return start(interval, true, std::move(tick));
}

std::unique_ptr<TimerSource::Timer> QtTimerSource::start(std::chrono::milliseconds delay, bool repeating,
                                                         std::function<void()> callback) {
  // Kept within int's range: -5 ms becomes 0, and 3000000000 ms becomes 2147483647, about 24.8
  // days.
  const auto clamped = std::clamp<std::chrono::milliseconds::rep>(delay.count(), 0, std::numeric_limits<int>::max());
  const int timerId = receiver_->startTimer(std::chrono::milliseconds(clamped), Qt::CoarseTimer);
  const std::uint64_t serial = nextSerial_++;
  entries_[timerId] = Entry{serial, repeating, std::make_shared<const std::function<void()>>(std::move(callback))};
  return std::make_unique<Handle>(*this, timerId, serial);
}

void QtTimerSource::cancel(int timerId, std::uint64_t serial) {
  const auto found = entries_.find(timerId);
  // If timer 7 with serial 1 has fired and Qt gave id 7 to a timer with serial 2, dropping the
  // first handle leaves the second running.
  if (found == entries_.end() || found->second.serial != serial) return;
  receiver_->killTimer(timerId);
  entries_.erase(found);
}

void QtTimerSource::fired(int timerId) {
  const auto found = entries_.find(timerId);
  if (found == entries_.end()) return;
  // The callback may cancel or start timers, so it runs from a copy, after a one-shot is gone.
  const auto callback = found->second.callback;
  if (!found->second.repeating) {
    // Qt repeats a started timer until it is killed, so a one-shot has to be stopped here.
    receiver_->killTimer(timerId);
    entries_.erase(found);
  }
  (*callback)();
}

}  // namespace ambrell
