/*
 * Keeps the tab and the selected pane of a sidebar and sends the analytics event for them. A tab
 * change only swaps the links; `shown` and `setCurrent` build the event's properties with the free
 * functions and hand them to `report`, which drops them if no analytics object is set or it has
 * been destroyed.
 */
#include "app/settings/PaneTracker.h"

#include "app/core/AnalyticsWrapper.h"
#include "app/settings/LegacySidebarLinks.h"

namespace tarnwick {

QVariantMap paneShownProperties(const QString& current) {
  // A null text is replaced by an empty one that is not null, so the property is present as a text
  // even before a first selection.
  return {{QStringLiteral("origin_pane"), current.isNull() ? QStringLiteral("") : current}};
}

QVariantMap paneChangedProperties(const QString& previous, const QString& next) {
  return {{QStringLiteral("destination_pane"), next.isNull() ? QStringLiteral("") : next},
          {QStringLiteral("origin_pane"), previous.isNull() ? QStringLiteral("") : previous}};
}

void PaneTracker::setAnalytics(AnalyticsWrapper* analytics) {
  if (analytics == analytics_) return;
  analytics_ = analytics;
  Q_EMIT analyticsChanged();
}

void PaneTracker::setTab(const QString& tab) {
  if (tab == tab_) return;
  // The selection stays as it was and nothing is reported; whoever changes the tab sets `current`
  // separately.
  tab_ = tab;
  Q_EMIT tabChanged();
}

QVariantList PaneTracker::links() const {
  const std::vector<LegacySidebarLink>* table = nullptr;
  if (tab_ == QLatin1String("user")) table = &userSettingsLinks();
  else if (tab_ == QLatin1String("app")) table = &appSettingsLinks();
  else if (tab_ == QLatin1String("misc")) table = &miscSettingsLinks();
  QVariantList result;
  // A tab other than the three known ones, including the initial empty one, has no links.
  if (!table) return result;
  for (const auto& link : *table)
    result.append(QVariantMap{{QStringLiteral("rawValue"), link.rawValue}, {QStringLiteral("label"), link.label}});
  return result;
}

void PaneTracker::setCurrent(const QString& pane) {
  if (pane == current_) return;
  // Copied before the overwrite, as the report needs both ends: from "My Account" to "Connections"
  // it sends the first as `origin_pane` and the second as `destination_pane`. Setting the same
  // pane again returns above and reports nothing.
  const QString previous = current_;
  current_ = pane;
  Q_EMIT currentChanged();
  report(paneChangedProperties(previous, pane));
}

void PaneTracker::shown() const { report(paneShownProperties(current_)); }

void PaneTracker::report(const QVariantMap& properties) const {
  if (analytics_) analytics_->event(AnalyticsWrapper::EventType::settingsPaneViewed, properties);
}

}  // namespace tarnwick
