#pragma once

#include <functional>

#include <QDateTime>
#include <QObject>

#include "app/core/AnalyticsWrapper.h"
#include "app/history/ChannelMessaging.h"

namespace tarnwick {

// What every message history of the process shares: the service operations, the usage reports and
// the clock of the typing notices. Made once by main() (or a test) and provided to QML engines (QmlServices.h), where
// each MessagesViewModel finds it.
class HistoryServices : public QObject {
  Q_OBJECT

 public:
  using Clock = std::function<QDateTime()>;

  HistoryServices(ChannelMessaging& messaging, const AnalyticsWrapper& analytics,
                  Clock clock = &QDateTime::currentDateTimeUtc, QObject* parent = nullptr)
      : QObject(parent), messaging_(messaging), analytics_(analytics), clock_(std::move(clock)) {}

  ChannelMessaging& messaging() const { return messaging_; }
  const AnalyticsWrapper& analytics() const { return analytics_; }
  QDateTime now() const { return clock_(); }

 private:
  ChannelMessaging& messaging_;
  const AnalyticsWrapper& analytics_;
  Clock clock_;
};

}  // namespace tarnwick
