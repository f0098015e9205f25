#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include <QObject>

namespace tarnwick {

// Watches the main thread from a thread of its own: it posts a ping to the main event loop every
// `pingInterval` and logs "App hang" (error, with how long it has waited) once the main thread has
// left a ping unanswered for `threshold`; one line per hang. Made and destroyed on the main thread,
// which it must outlive no longer than the application object.
class HangWatchdog {
 public:
  explicit HangWatchdog(std::chrono::milliseconds threshold = std::chrono::seconds(2),
                        std::chrono::milliseconds pingInterval = std::chrono::seconds(1));
  ~HangWatchdog();
  HangWatchdog(const HangWatchdog&) = delete;
  HangWatchdog& operator=(const HangWatchdog&) = delete;

 private:
  using Clock = std::chrono::steady_clock;

  void watch();

  const std::chrono::milliseconds threshold_;
  const std::chrono::milliseconds pingInterval_;
  QObject mainThreadReceiver_;
  // When the ping waiting for an answer was posted (0: none is waiting), in the clock's ticks.
  std::atomic<Clock::rep> pingPostedAt_{0};
  std::mutex mutex_;
  std::condition_variable wake_;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace tarnwick
