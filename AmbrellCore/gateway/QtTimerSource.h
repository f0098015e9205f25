#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

#include <QObject>

#include "AmbrellCore/gateway/TimerSource.h"

namespace ambrell {

// Timers of the Qt event loop of the thread that creates the source.
class QtTimerSource final : public TimerSource {
 public:
  QtTimerSource();
  ~QtTimerSource() override;

  std::unique_ptr<Timer> startOneShot(std::chrono::milliseconds delay, std::function<void()> fire) override;
  std::unique_ptr<Timer> startRepeating(std::chrono::milliseconds interval, std::function<void()> tick) override;

 private:
  class Receiver;
  class Handle;

  std::unique_ptr<Timer> start(std::chrono::milliseconds delay, bool repeating, std::function<void()> callback);
  void cancel(int timerId, std::uint64_t serial);
  void fired(int timerId);

  struct Entry {
    std::uint64_t serial;
    bool repeating;
    std::shared_ptr<const std::function<void()>> callback;
  };

  std::unique_ptr<Receiver> receiver_;
  // By Qt timer id. Qt reuses the ids of stopped timers, so a handle also names its entry's serial.
  std::unordered_map<int, Entry> entries_;
  std::uint64_t nextSerial_ = 1;
};

}  // namespace ambrell
