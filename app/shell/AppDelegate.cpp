/*
 * Runs the launch's process-wide set-up in a fixed order and holds what outlasts it. The URL cache
 * waits here until takeURLCache() moves it out, while the watchdog stays until this object is
 * destroyed.
 */
#include "app/shell/AppDelegate.h"

#include "app/core/AnalyticsClient.h"
#include "app/core/AppBuildInfo.h"
#include "app/core/AppProfile.h"
#include "app/core/CrashReporter.h"
#include "app/core/Preferences.h"
#include "app/core/URLCache.h"
#include "app/shell/TemporaryCleanup.h"

namespace tarnwick {

void startUsageAnalytics(AnalyticsClient& client, const QString& appSecret, const Preferences& preferences) {
  // Returning here also skips setEnabled(), so the stored choice reaches only a client that was
  // started.
  if (appSecret.isEmpty()) return;
  client.start(appSecret, {QStringLiteral("Analytics")});
  client.setEnabled(preferences.analyticsEnabled());
}

AppDelegate::AppDelegate(const AppProfile& profile, const Preferences& preferences, AnalyticsClient& analytics)
    : profile_(profile), preferences_(preferences), analytics_(analytics) {}

AppDelegate::~AppDelegate() = default;

void AppDelegate::applicationDidFinishLaunching() {
  urlCache_ = makeURLCache(profile_);
  // An empty path means there is no private folder, so nothing is cleared.
  if (const QString temporary = privateTemporaryFolder(profile_); !temporary.isEmpty()) clearOldCache(temporary);
  startUsageAnalytics(analytics_, QString::fromUtf8(build::analyticsAppSecret), preferences_);
  CrashReporter::start(profile_.dataDir() + QStringLiteral("/crashes"),
                       QStringLiteral("%1 (%2)").arg(QString::fromLatin1(build::version), QString::fromLatin1(build::buildNumber)));
  // Made last, once the crash reporter has been started and the slower clean-up is over.
  watchdog_ = std::make_unique<HangWatchdog>();
}

}  // namespace tarnwick
