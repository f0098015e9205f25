#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <QObject>

#include <boost/json/object.hpp>
#include <boost/json/serialize.hpp>

#include "Ambrell/gateway/DiscordGateway.h"
#include "Ambrell/settings/UserSettingsCoding.h"
#include "tests/AmbrellCore/gateway/SocketHarness.h"
#include "tests/support/EventLoop.h"
#include "tests/support/FakeReachability.h"
#include "tests/support/FakeTransport.h"
#include "tests/support/Fixtures.h"
#include "tests/support/ManualTimerSource.h"

namespace tarnwick::test {

inline constexpr const char* kGatewayToken = "mfa.gateway-test-token-Pk27";

// A DiscordGateway whose sockets run over fake connections, hand-moved time and a fake network, with
// what an application would see of it: every change signal and every handed-on event, in order.
struct GatewayHarness {
  struct MadeSocket {
    ambrell::Secret token;
    ambrell::DiscordGateway::Seconds timeout;
    qint64 maxMessageSize;
  };

  FakeTransports transports;
  std::shared_ptr<ManualTimerSource> timers = std::make_shared<ManualTimerSource>();
  std::shared_ptr<FakeReachability::Network> network = std::make_shared<FakeReachability::Network>();
  std::vector<MadeSocket> made;
  std::unique_ptr<ambrell::DiscordGateway> gateway;

  // "cache", "presences", "readState", "guildFolders", "connected", "reachable" for the signals and
  // "event" for each handed-on event, as they came.
  std::vector<std::string> deliveries;
  std::vector<ambrell::GatewayIncoming::Data> events;
  int authFailures = 0;
  int64_t seq = 0;

  explicit GatewayHarness(std::optional<std::string> token = std::nullopt) {
    gateway = std::make_unique<ambrell::DiscordGateway>(
        token ? std::optional(ambrell::Secret(*token)) : std::nullopt, socketFactory());
    using G = ambrell::DiscordGateway;
    record(&G::cacheChanged, "cache");
    record(&G::presencesChanged, "presences");
    record(&G::readStateChanged, "readState");
    record(&G::guildFoldersChanged, "guildFolders");
    record(&G::connectedChanged, "connected");
    record(&G::reachableChanged, "reachable");
    gateway->onEvent.addHandler([this](const ambrell::GatewayIncoming::Data& event) {
      events.push_back(event);
      deliveries.push_back("event");
    });
    gateway->onAuthFailure.addHandler([this] { ++authFailures; });
  }
  ~GatewayHarness() {
    gateway.reset();
    drainEvents();
  }
  GatewayHarness(const GatewayHarness&) = delete;
  GatewayHarness& operator=(const GatewayHarness&) = delete;

  ambrell::DiscordGateway::SocketFactory socketFactory() {
    return [this](ambrell::Secret token, ambrell::DiscordGateway::Seconds timeout, qint64 maxMessageSize) {
      made.push_back({token, timeout, maxMessageSize});
      return std::make_unique<ambrell::RobustWebSocket>(
          std::move(token), timeout, maxMessageSize, ambrell::RobustWebSocket::defaultReconnectInterval,
          ambrell::RobustWebSocket::Environment{transports.factory(), timers, [] { return 0.5; },
                                                std::make_unique<FakeReachability>(network)});
    };
  }

  FakeTransports::Connection& connection() { return transports.latest(); }

  // Connects and brings the connection up to the point where frames can be sent (after its hello).
  void connectAndHello() {
    gateway->connect(ambrell::Secret(kGatewayToken));
    hello();
  }
  void hello() {
    connection().opens();
    connection().sendsText(frames::hello());
    settle();
  }

  // The server sends a frame; everything it causes is delivered, the application's handlers included
  // (two hops: socket to session, session to application).
  void receive(const std::string& frame) {
    connection().sendsText(frame);
    settle();
  }
  void dispatch(const std::string& event, const std::string& dataJSON) {
    receive(R"({"op":0,"t":")" + event + R"(","s":)" + std::to_string(++seq) + R"(,"d":)" + dataJSON + "}");
  }
  void dispatch(const std::string& event, const boost::json::object& data) {
    dispatch(event, boost::json::serialize(data));
  }
  static void settle() {
    drainEvents();
    drainEvents();
  }

  // The guild subscriptions sent on the latest connection.
  std::vector<boost::json::object> subscriptions() {
    std::vector<boost::json::object> sent;
    for (const auto& frame : SocketHarness::sentOn(connection())) {
      if (opcodeOf(frame) == 14) sent.push_back(frame.at("d").as_object());
    }
    return sent;
  }

 private:
  template <class Signal>
  void record(Signal signal, const char* name) {
    QObject::connect(gateway.get(), signal, gateway.get(), [this, name] { deliveries.push_back(name); });
  }
};

// A settings update event carrying the settings message.
inline boost::json::object settingsUpdate(const Discord::UserSettings& settings, int64_t type = 1, bool partial = false) {
  return boost::json::object{{"settings", {{"type", type}, {"proto", ambrell::encodeUserSettings(settings)}}},
                             {"partial", partial}};
}

}  // namespace tarnwick::test
