/*
 * Reduces Qt's network reachability to a yes or no; the constructor loads a backend, and queries
 * and change reports then go through the shared QNetworkInformation instance, which is null
 * without one.
 */
#include "AmbrellCore/gateway/SystemReachabilityMonitor.h"

#include <QNetworkInformation>

#include "AmbrellCore/logging/Logger.h"

namespace ambrell {

namespace {

const Logger log("RobustWebSocket");

bool reachableState(QNetworkInformation::Reachability reachability) {
  // An unknown state does not hold the connection back.
  return reachability != QNetworkInformation::Reachability::Disconnected;
}

}  // namespace

SystemReachabilityMonitor::SystemReachabilityMonitor() {
  if (!QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability)) {
    log.info("No network reachability backend; the network counts as reachable");
  }
}

// The connection's context is Qt's instance, not this monitor, so it must be cut here or the
// observer would outlive its owner.
SystemReachabilityMonitor::~SystemReachabilityMonitor() { stop(); }

bool SystemReachabilityMonitor::isReachable() const {
  const QNetworkInformation* information = QNetworkInformation::instance();
  return !information || reachableState(information->reachability());
}

void SystemReachabilityMonitor::start(Observer observer) {
  // Drops an earlier observer first; overwriting its handle would leave it connected with no way
  // to stop it.
  stop();
  QNetworkInformation* information = QNetworkInformation::instance();
  if (!information) return;
  // Reports changes only, not the present state, and may repeat a value: Local to Online gives
  // true twice.
  connection_ = QObject::connect(information, &QNetworkInformation::reachabilityChanged, information,
                                 [observer = std::move(observer)](QNetworkInformation::Reachability reachability) {
                                   observer(reachableState(reachability));
                                 });
}

void SystemReachabilityMonitor::stop() { QObject::disconnect(connection_); }

}  // namespace ambrell
