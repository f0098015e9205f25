// The main window's controller against the service double: its READY and RESUMED reactions, the
// invalid-session handler that follows every socket, and the restore of the last selected guild.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <boost/json/serialize.hpp>

#include "app/core/GatewayEventRelay.h"
#include "app/core/UIState.h"
#include "app/shell/MainWindowController.h"
#include "tests/app/shell/ServiceDoubleInUse.h"
#include "tests/fakeservice/gateway/Opcodes.h"
#include "tests/support/AppTestServices.h"
#include "tests/support/EventLoop.h"

namespace tarnwick {
namespace {

using Phase = UIState::LoadingState;

// Long enough for a reconnection after the first back-off (3.8 s) or a fresh identify (1-5 s).
constexpr std::chrono::milliseconds kNetworkWait{15'000};
constexpr const char* kTarnwickDevelopers = "838746714931331081";
constexpr const char* kWeekendHikers = "734379009638531093";

class MainWindow : public ::testing::Test, protected test::ServiceDoubleInUse {
 protected:
  void SetUp() override {
    ASSERT_TRUE(started) << service.errorString().toStdString();
    QObject::connect(&services.state, &UIState::loadingStateChanged,
                     [this] { phases.push_back(services.state.loadingState()); });
    // Connected before any window: it counts each READY before a window reacts to it.
    QObject::connect(&services.relay, &GatewayEventRelay::userReady, [this] { ++readies; });
  }

  // Signs the session in as the window's account and waits for READY to have been handled.
  void signIn(const char* token = "token-A") {
    services.restAPI.setToken(ambrell::Secret(token));
    const int before = readies;
    services.gateway.connect(ambrell::Secret(token));
    ASSERT_TRUE(test::waitUntil([&] { return readies > before; }));
    test::drainEvents();
  }

  // The voice-state frames the double received, as JSON text.
  std::vector<std::string> voiceStates() {
    std::vector<std::string> frames;
    for (const auto* frame : service.gateway().framesWithOp(fakeservice::opcode::voiceStateUpdate))
      frames.push_back(boost::json::serialize(frame->d));
    return frames;
  }
  // Waits until the double has `count` voice-state frames, then a moment longer, so that a frame
  // too many would be there too.
  bool voiceStatesReach(std::size_t count) {
    const bool reached = test::waitUntil([&] { return voiceStates().size() >= count; }, kNetworkWait);
    test::waitUntil([] { return false; }, std::chrono::milliseconds(300));
    return reached;
  }
  static std::string voiceState(bool mute, bool deaf) {
    return std::string(R"({"self_mute":)") + (mute ? "true" : "false") + R"(,"self_deaf":)" + (deaf ? "true" : "false") +
           R"(,"self_video":false,"channel_id":null,"guild_id":null})";
  }

  // Ends the current session at the double with an invalid session that cannot be resumed; the
  // client then identifies afresh.
  void invalidateSession() {
    const int before = readies;
    service.gateway().latest()->invalidateSession(false);
    ASSERT_TRUE(test::waitUntil([&] { return readies > before; }, kNetworkWait));
    test::drainEvents();
  }

  test::AppTestServices services;
  std::vector<Phase> phases;
  int readies = 0;
};

TEST_F(MainWindow, READYStartsTheLoadingStoresTheAccountAndSaysTheClientIsInNoVoiceChannel) {
  MainWindowController window(services.mainWindow);
  window.appear();
  services.accountSwitcher.setPendingToken(ambrell::Secret("token-A"));
  signIn();

  EXPECT_EQ(services.state.loadingState(), Phase::gatewayConn);
  EXPECT_EQ(services.state.selectedGuildID(), "@me") << "nothing stored: the direct messages";
  ASSERT_EQ(services.accountSwitcher.accounts().size(), 1u);
  EXPECT_EQ(services.accountSwitcher.accounts().front().id, service.model().currentUserID());
  ASSERT_TRUE(voiceStatesReach(1));
  EXPECT_EQ(voiceStates(), std::vector<std::string>{voiceState(false, false)});
}

TEST_F(MainWindow, RESUMEDOnlyAnnouncesTheVoiceStateWithTheCurrentFlags) {
  MainWindowController window(services.mainWindow);
  signIn();
  ASSERT_TRUE(voiceStatesReach(1));
  services.state.setLoadingState(Phase::messageLoad);
  services.state.setSelfMute(true);
  const auto accountsBefore = services.accountSwitcher.accounts().size();
  phases.clear();

  // The connection drops; the socket comes back and resumes its session.
  service.gateway().latest()->close(4000);
  ASSERT_TRUE(service.gateway().waitForFrame(fakeservice::opcode::resume, 1, kNetworkWait));
  ASSERT_TRUE(voiceStatesReach(2));
  test::drainEvents();

  EXPECT_EQ(voiceStates().size(), 2u);
  EXPECT_EQ(voiceStates().back(), voiceState(true, false));
  EXPECT_TRUE(phases.empty()) << "the phase stays";
  EXPECT_EQ(services.accountSwitcher.accounts().size(), accountsBefore);
}

TEST_F(MainWindow, OneWindowReactsOnceToEachREADYHoweverOftenItAppearsAndNotAtAllOnceGone) {
  auto window = std::make_unique<MainWindowController>(services.mainWindow);
  window->appear();
  window->appear();
  signIn();
  ASSERT_TRUE(voiceStatesReach(1));
  EXPECT_EQ(voiceStates().size(), 1u);

  window.reset();
  invalidateSession();
  test::waitUntil([] { return false; }, std::chrono::milliseconds(300));
  EXPECT_EQ(voiceStates().size(), 1u) << "the window's handlers went with it";
  EXPECT_EQ(std::count(phases.begin(), phases.end(), Phase::initial), 0);
}

TEST_F(MainWindow, InvalidSessionsOfEverySocketResetThePhaseAlsoOfSocketsMadeAfterTheWindowAppeared) {
  // The window comes on screen before the session has any socket.
  MainWindowController window(services.mainWindow);
  window.appear();
  signIn("token-A");
  phases.clear();
  invalidateSession();
  EXPECT_EQ(phases, (std::vector<Phase>{Phase::initial, Phase::gatewayConn}));

  // An account switch makes a new socket: its invalid sessions reach the window too.
  services.state.setLoadingState(Phase::initial);
  services.gateway.disconnect();
  signIn("token-B");
  phases.clear();
  invalidateSession();
  EXPECT_EQ(phases, (std::vector<Phase>{Phase::initial, Phase::gatewayConn}));
}

TEST_F(MainWindow, ReachingGatewayConnRestoresTheStoredGuildWhenTheSessionKnowsItElseTheDirectMessages) {
  MainWindowController window(services.mainWindow);
  signIn();
  const struct {
    std::optional<QString> stored;
    QString selected;
  } cases[] = {
      {std::nullopt, "@me"},
      {kWeekendHikers, kWeekendHikers},
      {"999", "@me"},
      {"@me", "@me"},
      {"", "@me"},
  };
  for (const auto& each : cases) {
    services.state.setLoadingState(Phase::initial);
    services.state.setSelectedGuildID({});
    if (each.stored) services.preferences.setValue("lastSelectedGuild", *each.stored);
    else services.preferences.remove("lastSelectedGuild");
    services.state.setLoadingState(Phase::gatewayConn);
    EXPECT_EQ(services.state.selectedGuildID(), each.selected) << each.stored.value_or("(none)").toStdString();

    // The same phase again is no change of phase: nothing is restored.
    services.state.setSelectedGuildID(kTarnwickDevelopers);
    services.state.setLoadingState(Phase::gatewayConn);
    EXPECT_EQ(services.state.selectedGuildID(), kTarnwickDevelopers);
  }
}

TEST_F(MainWindow, LosingTheSelectedGuildGoesToTheDirectMessagesButAnOutageOrAnotherGuildDoesNot) {
  MainWindowController window(services.mainWindow);
  signIn();
  int deletions = 0;
  QObject::connect(&services.relay, &GatewayEventRelay::guildDeleted, [&] { ++deletions; });
  const auto removed = [&](const char* guildID, bool unavailable) {
    const int before = deletions;
    service.world().removeGuild(guildID, unavailable);
    return test::waitUntil([&] { return deletions > before; });
  };
  services.state.setSelectedGuildID(kWeekendHikers);

  ASSERT_TRUE(removed(kTarnwickDevelopers, false));
  EXPECT_EQ(services.state.selectedGuildID(), kWeekendHikers) << "another guild";
  ASSERT_TRUE(removed(kWeekendHikers, true));
  EXPECT_EQ(services.state.selectedGuildID(), kWeekendHikers) << "an outage";
  ASSERT_TRUE(removed(kWeekendHikers, false));
  EXPECT_EQ(services.state.selectedGuildID(), "@me");
  EXPECT_EQ(services.preferences.value("lastSelectedGuild"), "@me");
}

TEST_F(MainWindow, EverySelectionIsStoredAtOnceAndNoSelectionLeavesTheStoredOne) {
  MainWindowController window(services.mainWindow);
  services.state.setSelectedGuildID(kWeekendHikers);
  EXPECT_EQ(services.preferences.value("lastSelectedGuild"), kWeekendHikers);
  services.state.setSelectedGuildID("@me");
  EXPECT_EQ(services.preferences.value("lastSelectedGuild"), "@me");
  services.state.setSelectedGuildID({});
  EXPECT_EQ(services.preferences.value("lastSelectedGuild"), "@me");
}

TEST_F(MainWindow, AWindowThatAppearsAfterTheMessagesLoadedRestoresAtOnce) {
  signIn();
  services.preferences.setValue("lastSelectedGuild", kWeekendHikers);
  services.state.setLoadingState(Phase::gatewayConn);
  services.state.setSelectedGuildID({});

  MainWindowController early(services.mainWindow);
  early.appear();
  EXPECT_EQ(services.state.selectedGuildID(), "") << "not before the messages are there";

  services.state.setLoadingState(Phase::messageLoad);
  MainWindowController late(services.mainWindow);
  late.appear();
  EXPECT_EQ(services.state.selectedGuildID(), kWeekendHikers);
}

}  // namespace
}  // namespace tarnwick
