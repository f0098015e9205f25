#pragma once

#include <optional>

#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include "app/core/AnalyticsClient.h"
#include "app/core/QmlServices.h"

namespace tarnwick {

// The single road of every usage report to the analytics client: an event name from a fixed set,
// the caller's properties merged over two base properties ("cpu_core_count", "rendered_locale"),
// every value turned into one of the client's typed kinds. Each event is logged at debug level with
// its name and property keys (never the values) and handed to the client, which decides whether
// anything is sent (with this build's empty secret it is never started, so nothing is).
// Keeps no state of its own: callable from any thread.
class AnalyticsWrapper : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON

 public:
  enum class EventType {
    openPopout,
    openModal,
    channelOpened,
    guildViewed,
    dmListShown,
    settingsPaneViewed,
    analyticsEnabled,
    analyticsDisabled,
    inviteOpened,
    networkActionInviteResolve,
    resolveInvite,
    supporterCtaClick,
    impressionUserLogin,
    impressionMultiAccountSwitchLanding,
  };
  Q_ENUM(EventType)

  // `renderedLocale`: the language the application's texts are shown in.
  AnalyticsWrapper(AnalyticsClient& client, QString renderedLocale, QObject* parent = nullptr);

  static AnalyticsWrapper* create(QQmlEngine* engine, QJSEngine*) { return providedInstance<AnalyticsWrapper>(engine); }

  // The name the client receives ("open_modal").
  static QString eventName(EventType type);

  // An absent value (invalid, or null) leaves its key out.
  void event(EventType type, const QVariantMap& properties = {}) const;

  // A dialog came on screen: "open_modal" with "type" and "location", only when both are given.
  Q_INVOKABLE void reportModalOpened(const QString& type, const QString& location) const;

  // The base properties, built afresh.
  QVariantMap baseProperties() const;
  // The base properties with the caller's merged over them, typed.
  AnalyticsProperties typedProperties(const QVariantMap& properties) const;
  // The value in the client's kind: text, double, 64-bit integer, Boolean or date; any other value as
  // its text. Nothing for an absent value.
  static std::optional<AnalyticsValue> typedValue(const QVariant& value);

 private:
  AnalyticsClient& client_;
  const QString renderedLocale_;
};

}  // namespace tarnwick
