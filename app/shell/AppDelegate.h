#pragma once

#include <memory>

#include <QNetworkDiskCache>
#include <QString>

#include "app/shell/HangWatchdog.h"

namespace tarnwick {

class AnalyticsClient;
class Preferences;
struct AppProfile;

// Starts usage analytics only with a non-empty application secret (a build setting, empty in this
// build): then the client is started with the analytics service alone and switched on or off from
// "local.analytics". With an empty secret the client is left as it is, off.
void startUsageAnalytics(AnalyticsClient& client, const QString& appSecret, const Preferences& preferences);

// The process-wide set-up that runs once, after the application object exists and before the first
// window: the URL cache, the removal of old temporary files, usage analytics and the crash reporter
// with its hang watchdog. (The registered defaults live in the preferences' own table, so nothing is
// written for them.) It lives for the rest of main(): the watchdog runs as long as it does.
class AppDelegate {
 public:
  AppDelegate(const AppProfile& profile, const Preferences& preferences, AnalyticsClient& analytics);
  ~AppDelegate();

  void applicationDidFinishLaunching();

  // The URL cache made at launch, for the media loader's network manager to own.
  std::unique_ptr<QNetworkDiskCache> takeURLCache() { return std::move(urlCache_); }

 private:
  const AppProfile& profile_;
  const Preferences& preferences_;
  AnalyticsClient& analytics_;
  std::unique_ptr<QNetworkDiskCache> urlCache_;
  std::unique_ptr<HangWatchdog> watchdog_;
};

}  // namespace tarnwick
