/*
 * Tests stored preferences, the theme menu and palette, and the analytics opt-out, with a new INI
 * file in a temporary folder for each fixture. Preference setters drive the theme and opt-out
 * tests: the theme object and the opt-out page react before the setter returns, so the checks need
 * no event loop. The analytics tests write the client's calls and the page's lock state into one
 * log, which turns the order of side effects into a list to compare.
 */
#include <functional>

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "Ambrell/gateway/DiscordGateway.h"
#include "app/core/AnalyticsWrapper.h"
#include "app/core/Preferences.h"
#include "app/core/Theme.h"
#include "app/core/UIState.h"
#include "app/settings/AnalyticsOptOut.h"
#include "app/settings/SettingsServices.h"
#include "app/settings/ThemeMenu.h"
#include "tests/support/RecordingSpeechBackend.h"

namespace tarnwick {
namespace {

// Members are built in order of declaration, so the folder has to come first to give the
// preferences their path; it is also destroyed last.
class SettingsPreferences : public ::testing::Test {
 protected:
  QTemporaryDir folder;
  Preferences preferences{folder.filePath(QStringLiteral("preferences.ini"))};
};

TEST_F(SettingsPreferences, NeverWrittenKeysReadTheirDefaults) {
  EXPECT_EQ(preferences.theme(), "system");
  EXPECT_TRUE(preferences.nsfwShown());
  EXPECT_TRUE(preferences.stickerAlwaysAnim());
  EXPECT_FALSE(preferences.showSendBtn());
  EXPECT_EQ(preferences.ttsRate(), 0.5);
  EXPECT_TRUE(preferences.analyticsEnabled());
  EXPECT_EQ(themeIndex(preferences.theme()), 2);

  preferences.setNsfwShown(false);
  Preferences reopened(folder.filePath(QStringLiteral("preferences.ini")));
  EXPECT_FALSE(reopened.nsfwShown());
  EXPECT_EQ(reopened.value(QStringLiteral("nsfwShown")), QVariant(false));
}

TEST(ThemeMenuEntries, OfferThreeThemesAndNoEntryForAnyOtherValue) {
  EXPECT_EQ(themeChoices(), (QStringList{"light", "dark", "system"}));
  EXPECT_EQ(ThemeMenu().labels(), (QStringList{"Light", "Dark", "System"}));
  // Matching is exact: "Dark" is a menu label rather than a stored value, so it gets -1 just like
  // "sepia".
  const std::pair<const char*, int> cases[] = {{"light", 0}, {"dark", 1}, {"system", 2}, {"Dark", -1}, {"", -1}, {"sepia", -1}};
  for (const auto& [stored, index] : cases) EXPECT_EQ(themeIndex(QString::fromUtf8(stored)), index) << stored;
}

TEST_F(SettingsPreferences, TheStoredThemeRecoloursTheApplicationAtOnce) {
  Theme theme(preferences);
  // Read while the default "system" is stored and nothing is forced, so it is the expected result
  // for the unforced rows below.
  const bool systemDark = Theme::paletteIsDark();
  // The rows run in order on one Theme, each starting from what the last one left: "sepia" has to
  // drop the forced "light", and the final "dark" has to force again after "system".
  struct Case {
    const char* stored;
    const char* forced;
    bool dark;
  } cases[] = {{"dark", "dark", true}, {"light", "light", false}, {"sepia", "", systemDark}, {"system", "", systemDark},
               {"dark", "dark", true}};
  for (const auto& c : cases) {
    preferences.setTheme(QString::fromUtf8(c.stored));
    EXPECT_EQ(theme.forcedScheme(), c.forced) << c.stored;
    EXPECT_EQ(theme.palette()->dark(), c.dark) << c.stored;
  }
}

// An analytics client and a page that write into one log, so that the order shows.
class OrderedAnalyticsClient : public AnalyticsClient {
 public:
  std::function<QString()> lockState;
  QStringList log;

  void start(const QString&, const QStringList&) override { log.append(QStringLiteral("start")); }
  void setEnabled(bool enabled) override { log.append(QStringLiteral("switch ") + (enabled ? "on" : "off")); }
  void trackEvent(const QString& name, const AnalyticsProperties& properties) override {
    // The lock state is asked for during the call, so the entry shows whether the page had locked
    // by then. lockState must be set before the first event, as calling an empty std::function
    // throws.
    log.append(QStringLiteral("event %1 (%2) while %3").arg(name).arg(properties.size()).arg(lockState()));
  }
};

class AnalyticsSwitch : public SettingsPreferences {
 protected:
  // The lambda reads optOut, the last member declared; that works because the constructor's body
  // runs after all members are built.
  AnalyticsSwitch() {
    client.lockState = [this] { return optOut.hasToggledAnalytics() ? QStringLiteral("locked") : QStringLiteral("open"); };
    optOut.setServices(&services);
  }

  OrderedAnalyticsClient client;
  AnalyticsWrapper analytics{client, QStringLiteral("en")};
  ambrell::DiscordGateway gateway;
  UIState state;
  test::RecordingSpeechBackend speech;
  SettingsServices services{gateway, state, preferences, analytics, client, speech, CrashSteps{}};
  AnalyticsOptOut optOut;
};

TEST_F(AnalyticsSwitch, TheValueAtShowingDoesNothing) {
  EXPECT_FALSE(optOut.hasToggledAnalytics());
  EXPECT_TRUE(client.log.isEmpty());
}

TEST_F(AnalyticsSwitch, TurningItOffLocksReportsAndThenSwitchesTheClientOff) {
  // The event must come before the switch, or the client would already be off when it arrives. The
  // page locks before both.
  preferences.setAnalyticsEnabled(false);
  // The two base properties only: the event carries none of its own.
  EXPECT_EQ(client.log, (QStringList{"event analytics_disabled (2) while locked", "switch off"}));
  EXPECT_TRUE(optOut.hasToggledAnalytics());

  client.log.clear();
  preferences.setAnalyticsEnabled(true);
  EXPECT_EQ(client.log, (QStringList{"event analytics_enabled (2) while locked", "switch on"}));
}

TEST_F(AnalyticsSwitch, APageOpenedAnewIsUnlocked) {
  preferences.setAnalyticsEnabled(false);
  AnalyticsOptOut reopened;
  reopened.setServices(&services);
  EXPECT_FALSE(reopened.hasToggledAnalytics());
  // Storing the same value again is no change.
  client.log.clear();
  // Both optOut and reopened are attached by now, so an empty log means that neither reacted.
  preferences.setAnalyticsEnabled(false);
  EXPECT_TRUE(client.log.isEmpty());
}

}  // namespace
}  // namespace tarnwick
