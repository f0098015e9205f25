#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include <boost/json/parse.hpp>
#include <boost/json/value.hpp>

#include "AmbrellCore/gateway/RobustWebSocket.h"
#include "tests/support/EventLoop.h"
#include "tests/support/FakeReachability.h"
#include "tests/support/FakeTransport.h"
#include "tests/support/ManualTimerSource.h"

namespace tarnwick::test {

using namespace std::chrono_literals;

inline constexpr const char* kSocketToken = "mfa.socket-test-token-Zx81";

// Frames as the gateway sends them.
namespace frames {
inline std::string hello(int64_t intervalMs = 40000) {
  return R"({"op":10,"d":{"heartbeat_interval":)" + std::to_string(intervalMs) + "}}";
}
inline const std::string heartbeatAck = R"({"op":11})";
inline const std::string heartbeatRequest = R"({"op":1,"d":null})";
inline const std::string reconnect = R"({"op":7,"d":null})";
inline std::string invalidSession(bool resumable) {
  return std::string(R"({"op":9,"d":)") + (resumable ? "true" : "false") + "}";
}
// With a resume address, READY names it as the place to resume the session.
inline std::string userReady(const std::string& sessionID, int64_t seq, const std::string& resumeAddress = {}) {
  const std::string resume = resumeAddress.empty() ? "" : R"("resume_gateway_url":")" + resumeAddress + R"(",)";
  return R"({"op":0,"t":"READY","s":)" + std::to_string(seq) +
         R"(,"d":{"v":9,"user":{"id":"1","username":"mira","discriminator":"0","avatar":null,"verified":true,)"
         R"("mfa_enabled":false,"flags":0,"premium_type":0},"users":[],"guilds":[],"session_id":")" +
         sessionID +
         R"(","user_settings_proto":"","private_channels":[],"merged_members":[],)" + resume +
         R"("read_state":{"version":0,"partial":false,"entries":[]}}})";
}
inline std::string botReady(const std::string& sessionID, int64_t seq) {
  return R"({"op":0,"t":"READY","s":)" + std::to_string(seq) +
         R"(,"d":{"v":10,"user":{"id":"2","username":"bot","discriminator":"0","avatar":null},"guilds":[],)"
         R"("session_id":")" +
         sessionID + R"(","application":{"id":"3","flags":0},"resume_gateway_url":"wss://resume.invalid"}})";
}
inline std::string resumed(int64_t seq) { return R"({"op":0,"t":"RESUMED","s":)" + std::to_string(seq) + R"(,"d":{}})"; }
// A listed event that the client passes on without reading it.
inline std::string unreadEvent(int64_t seq) {
  return R"({"op":0,"t":"GUILD_INTEGRATIONS_UPDATE","s":)" + std::to_string(seq) + R"(,"d":{"guild_id":"9"}})";
}
}  // namespace frames

inline int64_t opcodeOf(const boost::json::object& frame) { return frame.at("op").as_int64(); }

// A RobustWebSocket over fake connections, hand-moved time and a fake network, with everything its
// dispatchers said.
struct SocketHarness {
  FakeTransports transports;
  std::shared_ptr<ManualTimerSource> timers = std::make_shared<ManualTimerSource>();
  std::shared_ptr<FakeReachability::Network> network = std::make_shared<FakeReachability::Network>();
  double random = 0.5;

  std::vector<ambrell::GatewayIncoming::Data> events;
  int authFailures = 0;
  int sessionInvalids = 0;
  std::vector<std::pair<bool, bool>> stateChanges;
  // "state" and "event", in the order the dispatchers delivered them.
  std::vector<std::string> deliveries;
  std::unique_ptr<ambrell::RobustWebSocket> socket;

  // Binary frames are inflated where they arrive unless `inflateOffThread` says otherwise (then the
  // test waits for what they cause).
  explicit SocketHarness(
      ambrell::RobustWebSocket::ReconnectInterval rule = ambrell::RobustWebSocket::defaultReconnectInterval,
      bool inflateOffThread = false) {
    socket = std::make_unique<ambrell::RobustWebSocket>(
        ambrell::Secret(kSocketToken), 4s, 10485760, std::move(rule),
        ambrell::RobustWebSocket::Environment{transports.factory(), timers, [this] { return random; },
                                              std::make_unique<FakeReachability>(network), inflateOffThread});
    socket->onEvent.addHandler([this](const ambrell::GatewayIncoming::Data& data) {
      events.push_back(data);
      deliveries.push_back("event");
    });
    socket->onAuthFailure.addHandler([this] { ++authFailures; });
    socket->onSessionInvalid.addHandler([this] { ++sessionInvalids; });
    socket->onConnStateChange.addHandler([this](bool open, bool up) {
      stateChanges.emplace_back(open, up);
      deliveries.push_back("state");
    });
  }

  // The socket's last reports, posted as it closes, still find the harness.
  ~SocketHarness() {
    socket.reset();
    drainEvents();
  }
  SocketHarness(const SocketHarness&) = delete;
  SocketHarness& operator=(const SocketHarness&) = delete;

  FakeTransports::Connection& connection() { return transports.latest(); }
  std::size_t connectionCount() const { return transports.connections.size(); }

  // The latest connection comes up and says hello.
  void hello(int64_t intervalMs = 40000) {
    connection().opens();
    connection().sendsText(frames::hello(intervalMs));
  }
  void receive(const std::string& frame) { connection().sendsText(frame); }

  // Moves time on, then lets the event loop deliver what was posted (dispatchers, transport ends).
  void advance(std::chrono::milliseconds duration) {
    timers->advance(duration);
    drainEvents();
  }
  void settle() { drainEvents(); }

  // No new connection just before `delay` has passed, and one at it.
  void expectRetryAfter(std::chrono::milliseconds delay) {
    const std::size_t before = connectionCount();
    advance(delay - 1ms);
    EXPECT_EQ(connectionCount(), before) << "retried before " << delay.count() << " ms";
    advance(1ms);
    EXPECT_EQ(connectionCount(), before + 1) << "no retry at " << delay.count() << " ms";
  }

  // The latest connection is still up just before `delay` has passed, and dropped (1006) at it.
  void expectDroppedAfter(std::chrono::milliseconds delay) {
    advance(delay - 1ms);
    EXPECT_TRUE(connection().running) << "dropped before " << delay.count() << " ms";
    advance(1ms);
    EXPECT_EQ(connection().closedWith, 1006) << "not dropped at " << delay.count() << " ms";
  }

  // The frames sent on the latest connection, read back as JSON.
  std::vector<boost::json::object> sent() { return sentOn(connection()); }
  static std::vector<boost::json::object> sentOn(const FakeTransports::Connection& connection) {
    std::vector<boost::json::object> frames;
    for (const std::string& text : connection.sent) frames.push_back(boost::json::parse(text).as_object());
    return frames;
  }
  std::vector<int64_t> sentOpcodes() {
    std::vector<int64_t> opcodes;
    for (const auto& frame : sent()) opcodes.push_back(frame.at("op").as_int64());
    return opcodes;
  }
};

}  // namespace tarnwick::test
