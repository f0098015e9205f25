/*
 * Covers set-up steps that run at application start, each called directly without the whole
 * application: starting analytics, the registered preference defaults, the URL cache's place and
 * size, and the work put off until after the first frame. Preferences live in a temporary folder
 * and analytics calls go to a recording client, so the cases can check exactly what was stored or
 * sent.
 */
#include <gtest/gtest.h>

#include <QQmlApplicationEngine>
#include <QTemporaryDir>
#include <QTimer>

#include "app/core/AppProfile.h"
#include "app/core/Preferences.h"
#include "app/core/URLCache.h"
#include "app/shell/AppDelegate.h"
#include "app/shell/FirstFrameLog.h"
#include "tests/support/CapturedLog.h"
#include "tests/support/EventLoop.h"
#include "tests/support/RecordingAnalyticsClient.h"

namespace tarnwick {
namespace {

TEST(LaunchSetUp, AnalyticsStartOnlyWithASecretAndFollowTheUsersChoice) {
  const struct {
    const char* name;
    QString secret;
    // nullopt means the user never chose, so the registered default applies; that differs from a
    // stored false.
    std::optional<bool> stored;
    bool started;
    bool enabled;
  } rows[] = {
      {"empty secret", QString(), std::nullopt, false, false},
      {"empty secret, turned on", QString(), true, false, false},
      {"secret, default", QStringLiteral("s3cr3t"), std::nullopt, true, true},
      {"secret, turned off by the user", QStringLiteral("s3cr3t"), false, true, false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    QTemporaryDir folder;
    Preferences preferences(folder.filePath(QStringLiteral("preferences.ini")));
    // Stored before startUsageAnalytics, which reads the choice when it is called.
    if (row.stored) preferences.setValue(QStringLiteral("local.analytics"), *row.stored);
    test::RecordingAnalyticsClient client;
    startUsageAnalytics(client, row.secret, preferences);
    const auto starts = client.starts();
    ASSERT_EQ(starts.size(), row.started ? 1u : 0u);
    if (!row.started) {
      EXPECT_TRUE(client.enabledCalls().empty()) << "the switch is left alone";
      continue;
    }
    EXPECT_EQ(starts[0].appSecret, row.secret);
    EXPECT_EQ(starts[0].services, QStringList{QStringLiteral("Analytics")});
    // A user who turned analytics off still gets a start, followed by one switch call with false.
    // The choice travels through the switch and does not suppress the start; only an empty secret
    // does that, even when the stored choice is true.
    EXPECT_EQ(client.enabledCalls(), std::vector<bool>{row.enabled});
  }
}

TEST(LaunchSetUp, RegisteredDefaultsNeverOverwriteWhatTheUserStored) {
  QTemporaryDir folder;
  Preferences preferences(folder.filePath(QStringLiteral("preferences.ini")));
  EXPECT_TRUE(preferences.value(QStringLiteral("local.analytics")).toBool());
  EXPECT_FALSE(preferences.value(QStringLiteral("local.seenOnboarding")).toBool());
  // The value reads as true while the key is absent: the default is answered on reading. Written
  // to the file, it could not be told from a choice the user made.
  EXPECT_FALSE(preferences.contains(QStringLiteral("local.analytics"))) << "defaults are not written";

  preferences.setValue(QStringLiteral("local.analytics"), false);
  preferences.setValue(QStringLiteral("local.seenOnboarding"), true);
  // A second object on the same file reads the stored values back, with the same defaults
  // registered over them.
  Preferences reopened(folder.filePath(QStringLiteral("preferences.ini")));
  EXPECT_FALSE(reopened.value(QStringLiteral("local.analytics")).toBool());
  EXPECT_TRUE(reopened.value(QStringLiteral("local.seenOnboarding")).toBool());
}

TEST(LaunchSetUp, TheURLCacheIsTheProfilesOwnWith256MiB) {
  AppProfile profile;
  profile.name = QStringLiteral("urlcache-test");
  const auto cache = makeURLCache(profile);
  EXPECT_EQ(cache->cacheDirectory(), profile.cacheDir() + QStringLiteral("/urlcache/"));
  // 256 * 1024 * 1024 = 268,435,456 bytes.
  EXPECT_EQ(cache->maximumCacheSize(), 268'435'456);
}

// The start-up work the first frame is not to wait for (the keychain's read): a window on screen
// runs it once it has drawn, after the line the first-frame benchmark waits for; a window that
// draws nothing runs it at the latest time. Once, either way.
TEST(LaunchSetUp, TheWorkAfterTheFirstFrameRunsOnceTheWindowHasDrawnOrAtTheLatest) {
  const struct {
    const char* name;
    const char* visible;
    bool afterAFrame;
  } rows[] = {{"window on screen", "true", true}, {"window that draws nothing", "false", false}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    test::CapturedLog log;
    QQmlApplicationEngine engine;
    int runs = 0;
    bool frameLogged = false;
    // Called before the QML is loaded, so it is already in place when the window appears and draws
    // its first frame.
    logFirstFrame(
        engine,
        [&] {
          ++runs;
          // Records whether the line was already in the log when the work ran, which fixes the
          // order of the two. The hidden window draws nothing, so there the work must run without
          // it.
          frameLogged = log.text().find("First frame shown") != std::string::npos;
        },
        std::chrono::milliseconds(300));
    engine.loadData(QByteArray("import QtQuick\nWindow { width: 120; height: 80; visible: ") + row.visible + " }");
    // Started after the latest-time timer with the same interval, and as precise: once it has fired,
    // so has that one.
    bool latestPassed = false;
    QTimer::singleShot(std::chrono::milliseconds(300), Qt::PreciseTimer, &engine, [&latestPassed] { latestPassed = true; });
    ASSERT_TRUE(test::waitUntil([&] { return runs > 0; }));
    EXPECT_EQ(frameLogged, row.afterAFrame);
    // The visible window's work normally runs well before 300 ms, so a second run from the timer
    // would show only after that time. Waiting past it and draining the events gives such a run
    // its chance before the count is checked.
    ASSERT_TRUE(test::waitUntil([&] { return latestPassed; }));
    test::drainEvents();
    EXPECT_EQ(runs, 1);
  }
}

}  // namespace
}  // namespace tarnwick
