/*
 * Detects a stalled event loop: a background thread queues a small call to the thread that made
 * the object and measures how long it stays unrun. The call itself zeroes the shared atomic time
 * stamp, which tells the next wake-up that the ping was answered.
 */
#include "app/shell/HangWatchdog.h"

#include <QMetaObject>

#include "app/core/AppLog.h"

namespace tarnwick {

namespace {

const AppLogger log("CrashReporter");

}  // namespace

// thread_ is the last member declared, so everything watch() uses is constructed before the thread
// starts.
HangWatchdog::HangWatchdog(std::chrono::milliseconds threshold, std::chrono::milliseconds pingInterval)
    : threshold_(threshold), pingInterval_(pingInterval), thread_([this] { watch(); }) {}

HangWatchdog::~HangWatchdog() {
  {
    // Set under the mutex, so the change cannot fall between watch() testing the flag and going to
    // sleep.
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  thread_.join();
}

void HangWatchdog::watch() {
  bool reported = false;
  std::unique_lock lock(mutex_);
  while (!wake_.wait_for(lock, pingInterval_, [this] { return stopping_; })) {
    const Clock::rep postedAt = pingPostedAt_.load();
    const Clock::time_point now = Clock::now();
    if (postedAt == 0) {
      // The last ping was answered: post the next one.
      reported = false;
      pingPostedAt_.store(now.time_since_epoch().count());
      QMetaObject::invokeMethod(&mainThreadReceiver_, [this] { pingPostedAt_.store(0); }, Qt::QueuedConnection);
      continue;
    }
    const auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(now - Clock::time_point(Clock::duration(postedAt)));
    if (!reported && waited >= threshold_) {
      reported = true;
      log.error("App hang", {{"waitedMs", waited.count()}});
    }
  }
}

}  // namespace tarnwick
