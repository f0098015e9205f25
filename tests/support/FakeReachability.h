#pragma once

#include <memory>

#include "Ambrell/gateway/DiscordGateway.h"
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

// A session's sockets as the application makes them, but seeing `network` for their reachability.
inline ambrell::DiscordGateway::SocketFactory socketsOnNetwork(std::shared_ptr<FakeReachability::Network> network) {
  return [network = std::move(network)](ambrell::Secret token, ambrell::DiscordGateway::Seconds timeout,
                                        qint64 maxMessageSize) {
    auto environment = ambrell::RobustWebSocket::Environment::system();
    environment.reachability = std::make_unique<FakeReachability>(network);
    return std::make_unique<ambrell::RobustWebSocket>(std::move(token), timeout, maxMessageSize,
                                                      ambrell::RobustWebSocket::defaultReconnectInterval,
                                                      std::move(environment));
  };
}

}  // namespace tarnwick::test
