#pragma once

#include <QMetaObject>

#include "AmbrellCore/gateway/ReachabilityMonitor.h"

namespace ambrell {

// The system's view of the network, through QNetworkInformation. Without a backend that can tell
// (no network manager on the machine) the network counts as reachable and never changes.
class SystemReachabilityMonitor final : public ReachabilityMonitor {
 public:
  SystemReachabilityMonitor();
  ~SystemReachabilityMonitor() override;

  bool isReachable() const override;
  void start(Observer observer) override;
  void stop() override;

 private:
  QMetaObject::Connection connection_;
};

}  // namespace ambrell
