#pragma once

#include <atomic>

#include "app/core/AnalyticsClient.h"

namespace tarnwick {

// The analytics client of this build: no analytics service is built in, so nothing ever leaves the
// machine. It keeps the started and enabled switches and drops every event; once started with a
// secret and while switched on it notes each event it drops at trace level (its name only).
class OfflineAnalyticsClient : public AnalyticsClient {
 public:
  void start(const QString& appSecret, const QStringList& services) override;
  void setEnabled(bool enabled) override { enabled_ = enabled; }
  void trackEvent(const QString& name, const AnalyticsProperties& properties) override;

 private:
  std::atomic<bool> started_{false};
  std::atomic<bool> enabled_{false};
};

}  // namespace tarnwick
