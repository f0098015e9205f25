#pragma once

#include <memory>
#include <utility>

#include "Ambrell/gateway/DiscordGateway.h"
#include "AmbrellCore/gateway/QWebSocketTransport.h"
#include "tests/support/FakeReachability.h"
#include "tests/support/ManualTimerSource.h"

namespace tarnwick::test {

// Sockets for a session over real loopback connections (to the service double), inflating in the
// background as the application does, with timers that stand still until the test moves them, no
// reconnection jitter, and a network whose reachability the test sets.
inline ambrell::DiscordGateway::SocketFactory loopbackSockets(std::shared_ptr<ManualTimerSource> timers,
                                                              std::shared_ptr<FakeReachability::Network> network) {
  return [timers = std::move(timers), network = std::move(network)](
             ambrell::Secret secret, ambrell::DiscordGateway::Seconds timeout, qint64 maxMessageSize) {
    return std::make_unique<ambrell::RobustWebSocket>(
        std::move(secret), timeout, maxMessageSize, ambrell::RobustWebSocket::defaultReconnectInterval,
        ambrell::RobustWebSocket::Environment{ambrell::QWebSocketTransport::factory(), timers, [] { return 0.0; },
                                              std::make_unique<FakeReachability>(network), true});
  };
}

}  // namespace tarnwick::test
