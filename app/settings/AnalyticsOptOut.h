#pragma once

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

namespace tarnwick {

class SettingsServices;

// The advanced page's usage-analytics switch, for as long as the page is shown. The stored value when
// the page appears does nothing; each later change of "local.analytics" first locks the switch (it
// stays locked until the page is opened anew), then reports "analytics_enabled" or
// "analytics_disabled", then switches the analytics client on or off. So the report of turning it off
// is handed over before the client stops.
class AnalyticsOptOut : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_MOC_INCLUDE("app/settings/SettingsServices.h")
  Q_PROPERTY(tarnwick::SettingsServices* services READ services WRITE setServices NOTIFY servicesChanged)
  Q_PROPERTY(bool hasToggledAnalytics READ hasToggledAnalytics NOTIFY hasToggledAnalyticsChanged)

 public:
  explicit AnalyticsOptOut(QObject* parent = nullptr) : QObject(parent) {}

  SettingsServices* services() const { return services_; }
  void setServices(SettingsServices* services);
  bool hasToggledAnalytics() const { return hasToggledAnalytics_; }

 Q_SIGNALS:
  void servicesChanged();
  void hasToggledAnalyticsChanged();

 private:
  void analyticsChanged();

  QPointer<SettingsServices> services_;
  QMetaObject::Connection preferenceConnection_;
  bool hasToggledAnalytics_ = false;
};

}  // namespace tarnwick
