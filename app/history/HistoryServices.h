#pragma once

#include <functional>

#include <QDateTime>
#include <QObject>

#include "app/history/ChannelMessaging.h"

namespace tarnwick {

// What every message history of the process shares: the service operations and the clock of the
// typing notices. Made once by main() (or a test) and provided to QML engines (QmlServices.h), where
// each MessagesViewModel finds it.
class HistoryServices : public QObject {
  Q_OBJECT

 public:
  using Clock = std::function<QDateTime()>;

  explicit HistoryServices(ChannelMessaging& messaging, Clock clock = &QDateTime::currentDateTimeUtc,
                           QObject* parent = nullptr)
      : QObject(parent), messaging_(messaging), clock_(std::move(clock)) {}

  ChannelMessaging& messaging() const { return messaging_; }
  QDateTime now() const { return clock_(); }

 private:
  ChannelMessaging& messaging_;
  Clock clock_;
};

}  // namespace tarnwick
