#pragma once

#include <chrono>
#include <functional>
#include <memory>

namespace ambrell {

// Where the gateway socket gets its timers: the Qt event loop in the application, a clock that tests
// move by hand. Every callback runs on the thread that owns the source.
class TimerSource {
 public:
  // A running timer. Destroying it cancels the timer, also from inside its own callback.
  class Timer {
   public:
    virtual ~Timer() = default;
  };

  virtual ~TimerSource() = default;

  // Calls `fire` once after `delay`. The source must outlive the timers it hands out.
  virtual std::unique_ptr<Timer> startOneShot(std::chrono::milliseconds delay, std::function<void()> fire) = 0;
  // Calls `tick` every `interval`, the first time one interval from now. The timing may be coarse (a
  // few percent of the interval).
  virtual std::unique_ptr<Timer> startRepeating(std::chrono::milliseconds interval, std::function<void()> tick) = 0;
};

}  // namespace ambrell
