#pragma once

#include <cstddef>
#include <functional>
#include <memory>

#include <QByteArray>

#include "Ambrell/gateway/DiscordGateway.h"
#include "tests/support/FakeReachability.h"
#include "tests/support/FakeTransport.h"
#include "tests/support/ManualTimerSource.h"

namespace tarnwick::bench {

// The client's gateway session on one connection that the benchmark feeds: every binary message
// goes through the socket's inflater (on the connection's own thread, as in the application) and
// reader into the session, which applies it to its cache and hands it on to an application handler,
// as on a real connection. Time stands still, so no heartbeat or time-out interferes.
class FedSession {
 public:
  FedSession();
  ~FedSession();
  FedSession(const FedSession&) = delete;
  FedSession& operator=(const FedSession&) = delete;

  // Hands one binary message to the socket as its connection does, and returns at once: the socket
  // inflates it in the background while the event loop reads and applies the ones before.
  void feed(const QByteArray& message);
  // Runs the event loop until `done` holds, sleeping between events as the application's loop does
  // (the tests' waitUntil polls instead); false when it still does not after a minute.
  bool runUntil(const std::function<bool()>& done);
  // Runs the event loop until `heapInUse` has stopped falling (for five 10 ms turns in a row), or for
  // five seconds at most.
  void settleHeap(const std::function<double()>& heapInUse);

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
