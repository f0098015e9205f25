/*
 * Follows the stored analytics preference of the current services through one kept connection. The
 * change signal only triggers the work; the handler reads the new value from the preferences
 * itself.
 */
#include "app/settings/AnalyticsOptOut.h"

#include "app/core/AnalyticsClient.h"
#include "app/core/AnalyticsWrapper.h"
#include "app/core/Preferences.h"
#include "app/settings/SettingsServices.h"

namespace tarnwick {

void AnalyticsOptOut::setServices(SettingsServices* services) {
  if (services == services_) return;
  // Ends the old subscription first, so that only one preferences object drives the switch. On the
  // first call there is none, and this does nothing.
  disconnect(preferenceConnection_);
  services_ = services;
  if (services_)
    preferenceConnection_ = connect(&services_->preferences(), &Preferences::analyticsEnabledChanged, this,
                                    &AnalyticsOptOut::analyticsChanged);
  Q_EMIT servicesChanged();
}

void AnalyticsOptOut::analyticsChanged() {
  if (!services_) return;
  const bool enabled = services_->preferences().analyticsEnabled();
  hasToggledAnalytics_ = true;
  Q_EMIT hasToggledAnalyticsChanged();
  services_->analytics().event(enabled ? AnalyticsWrapper::EventType::analyticsEnabled
                                       : AnalyticsWrapper::EventType::analyticsDisabled);
  services_->analyticsClient().setEnabled(enabled);
}

}  // namespace tarnwick
