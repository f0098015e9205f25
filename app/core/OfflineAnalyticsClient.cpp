/*
 * Keeps two switches and turns a usage event into at most one trace line.
 */
#include "app/core/OfflineAnalyticsClient.h"

#include "app/core/AppLog.h"

namespace tarnwick {

namespace {

const AppLogger log("AnalyticsWrapper");

}  // namespace

void OfflineAnalyticsClient::start(const QString& appSecret, const QStringList&) {
  // Without a secret the client stays unstarted, so `trackEvent` returns before logging anything.
  if (appSecret.isEmpty()) return;
  started_ = true;
  log.notice("Usage analytics started; this build sends no events anywhere");
}

void OfflineAnalyticsClient::trackEvent(const QString& name, const AnalyticsProperties&) {
  if (!started_ || !enabled_) return;
  log.trace("Usage event kept on this machine", {{"event", name.toStdString()}});
}

}  // namespace tarnwick
