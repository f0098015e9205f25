#include "bench/support/FedSession.h"

#include <QCoreApplication>

namespace tarnwick::bench {

namespace {

// The session's events take one hop on the main loop, from the socket to the session, which hands
// each on to the application in the same turn.
void deliverPosted() { QCoreApplication::sendPostedEvents(); }

}  // namespace

FedSession::FedSession() {
  using ambrell::RobustWebSocket;
  auto makeSocket = [this](ambrell::Secret token, ambrell::DiscordGateway::Seconds timeout, qint64 maxMessageSize) {
    return std::make_unique<RobustWebSocket>(
        std::move(token), timeout, maxMessageSize, RobustWebSocket::defaultReconnectInterval,
        RobustWebSocket::Environment{transports_.factory(), timers_, [] { return 0.5; },
                                     std::make_unique<test::FakeReachability>(network_)});
  };
  gateway_ = std::make_unique<ambrell::DiscordGateway>(std::nullopt, makeSocket);
  gateway_->onEvent.addHandler([handled = handled_](const ambrell::GatewayIncoming::Data&) { ++*handled; });
  gateway_->connect(ambrell::Secret("benchmark-token"));
  transports_.latest().opens();
}

FedSession::~FedSession() {
  gateway_.reset();
  deliverPosted();
}

void FedSession::receive(const QByteArray& message) {
  transports_.latest().listener.binaryMessage(message);
  deliverPosted();
}

}  // namespace tarnwick::bench
