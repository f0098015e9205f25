#pragma once

#include <memory>

#include "AmbrellCore/gateway/ReachabilityMonitor.h"

namespace tarnwick::test {

// A network whose reachability a test sets. The state is shared, so the test keeps a handle on it
// after giving the monitor away.
class FakeReachability final : public ambrell::ReachabilityMonitor {
 public:
  struct Network {
    bool reachable = true;
    bool started = false;
    Observer observer;

    // Changes the state; a started monitor reports it.
    void set(bool nowReachable) {
      reachable = nowReachable;
      if (started && observer) observer(reachable);
    }
  };

  explicit FakeReachability(std::shared_ptr<Network> network) : network_(std::move(network)) {}

  bool isReachable() const override { return network_->reachable; }
  void start(Observer observer) override {
    network_->observer = std::move(observer);
    network_->started = true;
  }
  void stop() override { network_->started = false; }

 private:
  std::shared_ptr<Network> network_;
};

}  // namespace tarnwick::test
