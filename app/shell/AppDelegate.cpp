#include "app/shell/AppDelegate.h"

#include "app/shell/AnalyticsClient.h"
#include "app/shell/AppBuildInfo.h"
#include "app/shell/AppProfile.h"
#include "app/shell/CrashReporter.h"
#include "app/shell/Preferences.h"
#include "app/shell/TemporaryCleanup.h"
#include "app/shell/URLCache.h"

namespace tarnwick {

void startUsageAnalytics(AnalyticsClient& client, const QString& appSecret, const Preferences& preferences) {
  if (appSecret.isEmpty()) return;
  client.start(appSecret, {QStringLiteral("Analytics")});
  client.setEnabled(preferences.analyticsEnabled());
}

AppDelegate::AppDelegate(const AppProfile& profile, const Preferences& preferences, AnalyticsClient& analytics)
    : profile_(profile), preferences_(preferences), analytics_(analytics) {}

AppDelegate::~AppDelegate() = default;

void AppDelegate::applicationDidFinishLaunching() {
  urlCache_ = makeURLCache(profile_);
  if (const QString temporary = privateTemporaryFolder(profile_); !temporary.isEmpty()) clearOldCache(temporary);
  startUsageAnalytics(analytics_, QString::fromUtf8(build::analyticsAppSecret), preferences_);
  CrashReporter::start(profile_.dataDir() + QStringLiteral("/crashes"),
                       QStringLiteral("%1 (%2)").arg(QString::fromLatin1(build::version), QString::fromLatin1(build::buildNumber)));
  watchdog_ = std::make_unique<HangWatchdog>();
}

}  // namespace tarnwick
