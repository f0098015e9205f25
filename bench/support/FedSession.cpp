/*
 * Drives a real DiscordGateway over a fake transport, with manual timers and a fake network, so
 * that a benchmark decides what arrives. The constructor leaves the connection open; feed then
 * hands messages to the newest transport, and runUntil or settleHeap turns the event loop so that
 * they are processed. The handler counts the events that come out at the far end.
 */
#include "bench/support/FedSession.h"

#include <algorithm>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QThread>
#include <QTimer>

namespace tarnwick::bench {

FedSession::FedSession() {
  using ambrell::RobustWebSocket;
  auto makeSocket = [this](ambrell::Secret token, ambrell::DiscordGateway::Seconds timeout, qint64 maxMessageSize) {
    return std::make_unique<RobustWebSocket>(
        std::move(token), timeout, maxMessageSize, RobustWebSocket::defaultReconnectInterval,
        RobustWebSocket::Environment{transports_.factory(), timers_, [] { return 0.5; },
                                     std::make_unique<test::FakeReachability>(network_), true});
  };
  gateway_ = std::make_unique<ambrell::DiscordGateway>(std::nullopt, makeSocket);
  // The handler holds its own share of the counter, so it does not depend on this object's
  // address.
  gateway_->onEvent.addHandler([handled = handled_](const ambrell::GatewayIncoming::Data&) { ++*handled; });
  gateway_->connect(ambrell::Secret("benchmark-token"));
  // Comes after connect, which has the socket made whose transport is opened here.
  transports_.latest().opens();
}

FedSession::~FedSession() {
  // The gateway goes first, while the transports, timers and network it was built on still exist.
  gateway_.reset();
  // What the socket still posted as it closed finds no session.
  QCoreApplication::sendPostedEvents();
}

void FedSession::feed(const QByteArray& message) { transports_.latest().listener.binaryMessage(message); }

void FedSession::settleHeap(const std::function<double()>& heapInUse) {
  const QDeadlineTimer deadline(std::chrono::seconds(5));
  double lowest = heapInUse();
  // A new low starts the count again; an equal or higher reading adds to it. Readings of 80, 70
  // and then five more of 70 end the loop.
  for (int steady = 0; steady < 5 && !deadline.hasExpired();) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    // Gives other threads time to finish and release memory between readings.
    QThread::msleep(10);
    const double now = heapInUse();
    steady = now < lowest ? 0 : steady + 1;
    lowest = std::min(lowest, now);
  }
}

bool FedSession::runUntil(const std::function<bool()>& done) {
  const QDeadlineTimer deadline(std::chrono::minutes(1));
  // Wakes the loop now and then, so that a stream that stalls ends the wait at the deadline.
  QTimer wakeUp;
  wakeUp.start(std::chrono::milliseconds(100));
  while (!done()) {
    // Checked only after done() has failed, so work that finishes right at the deadline still
    // counts as success.
    if (deadline.hasExpired()) return false;
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  }
  return true;
}

}  // namespace tarnwick::bench
