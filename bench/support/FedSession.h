#pragma once

#include <cstddef>
#include <memory>

#include <QByteArray>

#include "Ambrell/gateway/DiscordGateway.h"
#include "tests/support/FakeReachability.h"
#include "tests/support/FakeTransport.h"
#include "tests/support/ManualTimerSource.h"

namespace tarnwick::bench {

// The client's gateway session on one connection that the benchmark feeds: every binary message
// goes through the socket's inflater and reader into the session, which applies it to its cache and
// hands it on to an application handler, as on a real connection. Time stands still, so no
// heartbeat or time-out interferes.
class FedSession {
 public:
  FedSession();
  ~FedSession();
  FedSession(const FedSession&) = delete;
  FedSession& operator=(const FedSession&) = delete;

  // Delivers one binary message and everything it causes, the application's handler included.
  void receive(const QByteArray& message);

  // Events that reached the application's handler.
  std::size_t eventsHandled() const { return *handled_; }
  const ambrell::DiscordGateway& gateway() const { return *gateway_; }

 private:
  test::FakeTransports transports_;
  std::shared_ptr<test::ManualTimerSource> timers_ = std::make_shared<test::ManualTimerSource>();
  std::shared_ptr<test::FakeReachability::Network> network_ = std::make_shared<test::FakeReachability::Network>();
  std::shared_ptr<std::size_t> handled_ = std::make_shared<std::size_t>(0);
  std::unique_ptr<ambrell::DiscordGateway> gateway_;
};

}  // namespace tarnwick::bench
