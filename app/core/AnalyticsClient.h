#pragma once

#include <map>
#include <variant>

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace tarnwick {

// One property value of a usage event, in the kinds the analytics client takes.
using AnalyticsValue = std::variant<QString, double, qint64, bool, QDateTime>;
// An event's typed properties by name (their order carries no meaning).
using AnalyticsProperties = std::map<QString, AnalyticsValue>;

// The usage-analytics client. It is started only with a non-empty application secret (a build
// setting) and switched on or off from the user's preference; events reach it from any thread.
class AnalyticsClient {
 public:
  virtual ~AnalyticsClient() = default;

  virtual void start(const QString& appSecret, const QStringList& services) = 0;
  virtual void setEnabled(bool enabled) = 0;
  // Thread-safe.
  virtual void trackEvent(const QString& name, const AnalyticsProperties& properties) = 0;
};

}  // namespace tarnwick
