#pragma once

#include <mutex>
#include <vector>

#include <QString>
#include <QStringList>

#include "app/core/AnalyticsClient.h"

namespace tarnwick::test {

// An analytics client that remembers what it was told: whether and how it was started, the enabled
// switch, and every event handed to it (whether or not it was started).
class RecordingAnalyticsClient : public AnalyticsClient {
 public:
  struct Event {
    QString name;
    AnalyticsProperties properties;
  };

  void start(const QString& appSecret, const QStringList& services) override {
    std::lock_guard lock(mutex_);
    startedWith_.push_back({appSecret, services});
  }
  void setEnabled(bool enabled) override {
    std::lock_guard lock(mutex_);
    enabledCalls_.push_back(enabled);
  }
  void trackEvent(const QString& name, const AnalyticsProperties& properties) override {
    std::lock_guard lock(mutex_);
    events_.push_back({name, properties});
  }

  struct Start {
    QString appSecret;
    QStringList services;
  };
  std::vector<Start> starts() const {
    std::lock_guard lock(mutex_);
    return startedWith_;
  }
  std::vector<bool> enabledCalls() const {
    std::lock_guard lock(mutex_);
    return enabledCalls_;
  }
  std::vector<Event> events() const {
    std::lock_guard lock(mutex_);
    return events_;
  }

 private:
  mutable std::mutex mutex_;
  std::vector<Start> startedWith_;
  std::vector<bool> enabledCalls_;
  std::vector<Event> events_;
};

}  // namespace tarnwick::test
