#pragma once

#include <functional>

namespace ambrell {

// Watches whether the network as a whole can be reached (not one host). Reports on the thread that
// created the monitor.
class ReachabilityMonitor {
 public:
  using Observer = std::function<void(bool reachable)>;

  virtual ~ReachabilityMonitor() = default;

  virtual bool isReachable() const = 0;
  // Calls `observer` with the new state at each change from now on, until `stop()`; a later `start`
  // replaces the observer.
  virtual void start(Observer observer) = 0;
  virtual void stop() = 0;
};

}  // namespace ambrell
