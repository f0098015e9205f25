/*
 * Answers the settings window from the session's cache and the objects passed in. No copy of the
 * account is kept: hasUser() and user() read the gateway's cache at each call, and its
 * cacheChanged is passed on as userChanged so that QML bindings on either property read again.
 */
#include "app/settings/SettingsServices.h"

#include "Ambrell/gateway/DiscordGateway.h"
#include "app/core/AppBuildInfo.h"
#include "app/core/Preferences.h"
#include "app/settings/SpeechPreview.h"

namespace tarnwick {

SettingsServices::BuildInfo SettingsServices::BuildInfo::ofThisApplication() {
  return {QString::fromUtf8(build::appName), QString::fromUtf8(build::version), QString::fromUtf8(build::buildNumber)};
}

SettingsServices::SettingsServices(ambrell::DiscordGateway& gateway, UIState& state, Preferences& preferences,
                                   const AnalyticsWrapper& analytics, AnalyticsClient& analyticsClient,
                                   SpeechBackend& speech, CrashSteps crash, BuildInfo build, QObject* parent)
    : QObject(parent),
      gateway_(gateway),
      state_(state),
      preferences_(preferences),
      analytics_(analytics),
      analyticsClient_(analyticsClient),
      speech_(speech),
      crash_(std::move(crash)),
      build_(std::move(build)) {
  // Every change the session announces may bring, change or take away the account.
  connect(&gateway_, &ambrell::DiscordGateway::cacheChanged, this, &SettingsServices::userChanged);
}

bool SettingsServices::hasUser() const { return gateway_.cache().user.has_value(); }

// Without an account the result is an invalid QVariant, which QML sees as undefined; otherwise it
// holds a copy that later cache changes leave alone.
QVariant SettingsServices::user() const {
  const auto& user = gateway_.cache().user;
  return user ? QVariant::fromValue(*user) : QVariant();
}

// The namespace must be spelled out: unqualified, the name would find this method instead of the
// free function.
void SettingsServices::playSpeechPreview() const { tarnwick::playSpeechPreview(speech_, preferences_.ttsRate()); }

}  // namespace tarnwick
