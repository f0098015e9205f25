/*
 * Checks the diagnostics rows, the table model that follows a live session, and the steps of the
 * crash button. The rows are first made directly from two flags and a stage name under an
 * overridden configuration. The model then gets its services before sign-in, and each change to
 * the session must reach its rows: connection and network changes are waited for, the loading
 * stage is read at once. The crash steps run once with recording callbacks, for their order, and
 * once in a forked child, for what they leave on disk.
 */
#include <csignal>
#include <cstdlib>

#include <QDir>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "app/core/CrashReporter.h"
#include "app/settings/CrashSteps.h"
#include "app/settings/DebugTableModel.h"
#include "app/settings/SettingsServices.h"
#include "tests/app/navigation/DemoSession.h"
#include "tests/support/CheckedModel.h"
#include "tests/support/ConfigOverride.h"
#include "tests/support/RecordingSpeechBackend.h"

namespace tarnwick {
namespace {

QStringList labels(const std::vector<DebugTableItem>& rows) {
  QStringList result;
  for (const auto& row : rows) result.append(row.item);
  return result;
}

TEST(DiagnosticsRows, AreSixFixedLabelsWithTheConfiguredAddresses) {
  test::ConfigOverride config([](ambrell::AmbrellConfig& c) {
    c.baseURL = QUrl(QStringLiteral("https://chat.test/"));
    c.gatewayEndpoint = "wss://gateway.chat.test";
  });
  const auto rows = debugTableItems(true, false, QStringLiteral("gatewayConn"));
  EXPECT_EQ(labels(rows), (QStringList{"Gateway session established", "Network reachable", "Loading stage", "Base URL",
                                       "REST API base URL", "Gateway URL"}));
  QStringList values;
  for (const auto& row : rows) values.append(row.val);
  // The expected REST and gateway addresses come from the same overridden configuration, so a new
  // API version needs no edit here. The prefix checks below tie them to the override, and show
  // that the base URL's final slash is not doubled before "api".
  const ambrell::AmbrellConfig used = ambrell::AmbrellConfig::default_();
  EXPECT_EQ(values, (QStringList{"YES", "NO", "gatewayConn", "https://chat.test/", used.restBase().toString(),
                                 QString::fromStdString(used.gateway())}));
  EXPECT_TRUE(values[4].startsWith("https://chat.test/api/v")) << values[4].toStdString();
  EXPECT_TRUE(values[5].startsWith("wss://gateway.chat.test?v=")) << values[5].toStdString();

  // A drawing anew is six new rows.
  const auto again = debugTableItems(true, false, QStringLiteral("gatewayConn"));
  // The ids differ although all inputs are equal, so an id cannot be used to find the same row in
  // a later drawing.
  for (std::size_t i = 0; i < rows.size(); ++i) EXPECT_NE(rows[i].id, again[i].id);
}

TEST(DiagnosticsRows, TheGatewayAddressEndsWithTheStreamCompressionChoice) {
  for (const bool compress : {true, false}) {
    test::ConfigOverride config([compress](ambrell::AmbrellConfig& c) { c.streamCompression = compress; });
    // The gateway address is the last of the six rows, hence back().
    const QString gateway = debugTableItems(false, false, QStringLiteral("initial")).back().val;
    EXPECT_TRUE(gateway.endsWith(compress ? "&compress=zlib-stream" : "&encoding=json")) << gateway.toStdString();
  }
}

// The table follows a real session with the service double, without being made again.
class LiveDiagnostics : public ::testing::Test {
 protected:
  // The table gets its services before there is a session, so the "YES" values in the test must
  // come from changes it followed. A failed sign-in is fatal here and keeps the test body from
  // running.
  void SetUp() override {
    table.setServices(&services);
    ASSERT_TRUE(session.signIn());
  }
  QString value(const char* item) const { return table.valueOf(QString::fromUtf8(item)); }

  test::DemoSession session;
  test::RecordingSpeechBackend speech;
  SettingsServices services{session.gateway, session.state,     session.preferences, session.analytics,
                            session.analyticsClient, speech, CrashSteps{}};
  DebugTableModel table;
  test::CheckedModel checked{table};
};

TEST_F(LiveDiagnostics, FollowsTheSessionTheNetworkAndThePhase) {
  ASSERT_EQ(table.rowCount(), 6);
  EXPECT_EQ(value("Gateway session established"), "YES");
  EXPECT_EQ(value("Network reachable"), "YES");
  EXPECT_EQ(value("Loading stage"), "initial");
  const QString firstId = table.index(0).data(DebugTableModel::IdRole).toString();

  session.service.gateway().latest()->close(4000);
  ASSERT_TRUE(test::waitUntil([&] { return value("Gateway session established") == "NO"; }));
  // The reconnection's delay passes (in steps, so that the new connection's own time-out does not).
  bool resumed = false;
  // At most eight seconds pass on the socket timers, one per turn. After each, the row gets up to
  // 300 ms to turn to "YES", and the loop ends as soon as it does.
  for (int second = 0; second < 8 && !resumed; ++second) {
    session.socketTimers->advance(std::chrono::seconds(1));
    resumed = test::waitUntil([&] { return value("Gateway session established") == "YES"; }, std::chrono::milliseconds(300));
  }
  ASSERT_TRUE(resumed);
  // The row's text is "YES" again, as at the start, so only the new id shows that the row was made
  // anew.
  EXPECT_NE(table.index(0).data(DebugTableModel::IdRole).toString(), firstId);

  session.network->set(false);
  EXPECT_TRUE(test::waitUntil([&] { return value("Network reachable") == "NO"; }));
  session.network->set(true);
  EXPECT_TRUE(test::waitUntil([&] { return value("Network reachable") == "YES"; }));

  // No wait here: the row must be right as soon as the setter returns.
  session.state.setLoadingState(UIState::LoadingState::messageLoad);
  EXPECT_EQ(value("Loading stage"), "messageLoad");
  session.state.setLoadingState(UIState::LoadingState::initial);
  EXPECT_EQ(value("Loading stage"), "initial");
}

TEST(CrashButton, WritesThePreferencesThenClosesTheReporterThenCrashes) {
  QStringList order;
  // The callbacks only record their names, so run() returns here instead of ending the process.
  const CrashSteps steps{[&] { order.append("sync"); }, [&] { order.append("close"); }, [&] { order.append("crash"); }};
  steps.run();
  EXPECT_EQ(order, (QStringList{"sync", "close", "crash"}));
}

// In a forked child: the process's own steps end it with SIGABRT, after the preference reached the
// disk and without a crash report (the reporter was shut down first). An abort with the reporter
// running writes one, so the folder's emptiness means something.
TEST(CrashButtonDeathTest, EndsTheProcessWithThePreferencesOnDiskAndNoReport) {
  // The "fast" style forks and goes on from this point, so the child uses the paths made below.
  // The "threadsafe" style would run the test again from its start in the child, with another
  // temporary folder that the parent never looks into.
  GTEST_FLAG_SET(death_test_style, "fast");
  QTemporaryDir folder;
  const QString file = folder.filePath(QStringLiteral("preferences.ini"));
  const QString reports = folder.filePath(QStringLiteral("reports"));
  const QString controlReports = folder.filePath(QStringLiteral("control"));
  EXPECT_EXIT(
      {
        // A fresh start in the child, whatever the parent process had started.
        CrashReporter::close();
        CrashReporter::start(controlReports, QStringLiteral("0.0.0"));
        std::abort();
      },
      ::testing::KilledBySignal(SIGABRT), "");
  EXPECT_EQ(QDir(controlReports).entryList(QDir::Files).size(), 1);

  // An abort runs no destructors, so the child's Preferences cannot write on its way out: "dark"
  // must be in the file before the last step.
  EXPECT_EXIT(
      {
        CrashReporter::close();
        Preferences preferences(file);
        preferences.setTheme(QStringLiteral("dark"));
        CrashReporter::start(reports, QStringLiteral("0.0.0"));
        CrashSteps::ofThisProcess(preferences).run();
      },
      ::testing::KilledBySignal(SIGABRT), "");
  // The child's memory is lost to the parent, so reading the file anew is the way to see what it
  // stored.
  EXPECT_EQ(QSettings(file, QSettings::IniFormat).value(QStringLiteral("theme")).toString(), "dark");
  EXPECT_TRUE(QDir(reports).entryList(QDir::Files).isEmpty());
}

}  // namespace
}  // namespace tarnwick
