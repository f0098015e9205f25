#pragma once

#include <algorithm>
#include <cassert>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "AmbrellCore/gateway/TimerSource.h"

namespace tarnwick::test {

// Timers on a clock that only moves when a test moves it.
class ManualTimerSource final : public ambrell::TimerSource {
 public:
  using Duration = std::chrono::milliseconds;

  std::unique_ptr<Timer> startOneShot(Duration delay, std::function<void()> fire) override {
    return add(delay, std::nullopt, std::move(fire));
  }
  std::unique_ptr<Timer> startRepeating(Duration interval, std::function<void()> tick) override {
    assert(interval.count() > 0);
    return add(interval, interval, std::move(tick));
  }

  // Moves the clock on by `duration`, firing each timer that falls due on the way at its own moment,
  // in the order of their moments (then of their starting); timers started meanwhile take part.
  void advance(Duration duration) {
    const Duration target = now_ + duration;
    for (;;) {
      auto next = entries_.end();
      for (auto it = entries_.begin(); it != entries_.end(); ++it) {
        if (it->second.deadline <= target && (next == entries_.end() || it->second.deadline < next->second.deadline)) {
          next = it;
        }
      }
      if (next == entries_.end()) break;
      now_ = next->second.deadline;
      const auto callback = next->second.callback;
      if (next->second.interval) next->second.deadline += *next->second.interval;
      else entries_.erase(next);
      (*callback)();
    }
    now_ = target;
  }

  Duration now() const { return now_; }
  // How long until each running timer fires next, soonest first.
  std::vector<Duration> pendingDelays() const {
    std::vector<Duration> delays;
    for (const auto& [serial, entry] : entries_) delays.push_back(entry.deadline - now_);
    std::sort(delays.begin(), delays.end());
    return delays;
  }

 private:
  struct Entry {
    Duration deadline;
    std::optional<Duration> interval;
    std::shared_ptr<const std::function<void()>> callback;
  };

  class Handle final : public Timer {
   public:
    Handle(ManualTimerSource& source, std::uint64_t serial) : source_(source), serial_(serial) {}
    ~Handle() override { source_.entries_.erase(serial_); }

   private:
    ManualTimerSource& source_;
    std::uint64_t serial_;
  };

  std::unique_ptr<Timer> add(Duration delay, std::optional<Duration> interval, std::function<void()> callback) {
    const std::uint64_t serial = nextSerial_++;
    entries_[serial] = Entry{now_ + delay, interval, std::make_shared<const std::function<void()>>(std::move(callback))};
    return std::make_unique<Handle>(*this, serial);
  }

  Duration now_{0};
  std::map<std::uint64_t, Entry> entries_;  // by serial, so that equal moments keep their starting order
  std::uint64_t nextSerial_ = 1;
};

}  // namespace tarnwick::test
