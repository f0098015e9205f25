/*
 * Checks the starting values of UIState, the names of its loading phases and when its signals
 * fire. Listeners are connected directly and count calls while the setters run.
 */
#include <gtest/gtest.h>

#include <vector>

#include "app/core/UIState.h"

namespace tarnwick {
namespace {

using Phase = UIState::LoadingState;

TEST(UIState, StartsInTheInitialPhaseWithNothingSelected) {
  UIState state;
  EXPECT_EQ(state.loadingState(), Phase::initial);
  EXPECT_FALSE(state.attemptLogin());
  EXPECT_FALSE(state.selfMute());
  EXPECT_FALSE(state.selfDeaf());
  EXPECT_TRUE(state.selectedGuildID().isNull());
  // The server context exists from the start; having no selection shows as an empty guild and
  // channel inside it, not as a null context.
  ASSERT_NE(state.serverCtx(), nullptr);
  EXPECT_FALSE(state.serverCtx()->guild().has_value());
  EXPECT_FALSE(state.serverCtx()->channel().has_value());
}

TEST(UIState, PhasesAreNamedByTheirCases) {
  EXPECT_EQ(UIState::name(Phase::initial), QStringLiteral("initial"));
  EXPECT_EQ(UIState::name(Phase::gatewayConn), QStringLiteral("gatewayConn"));
  EXPECT_EQ(UIState::name(Phase::messageLoad), QStringLiteral("messageLoad"));
}

// Five writes announce five times, but only three enter a phase: writing initial over initial and
// messageLoad over messageLoad changes nothing. Work that must run once per phase belongs on
// loadingStateEntered.
TEST(UIState, EveryWriteAnnouncesButOnlyARealChangeEntersAPhase) {
  UIState state;
  int announced = 0;
  std::vector<Phase> entered;
  QObject::connect(&state, &UIState::loadingStateChanged, [&] { ++announced; });
  QObject::connect(&state, &UIState::loadingStateEntered, [&](Phase phase) { entered.push_back(phase); });

  state.setLoadingState(Phase::initial);
  state.setLoadingState(Phase::gatewayConn);
  state.setLoadingState(Phase::messageLoad);
  state.setLoadingState(Phase::messageLoad);
  state.setLoadingState(Phase::gatewayConn);  // a new READY after an invalid session

  EXPECT_EQ(announced, 5);
  EXPECT_EQ(entered, (std::vector<Phase>{Phase::gatewayConn, Phase::messageLoad, Phase::gatewayConn}));

  int loginAnnounced = 0;
  QObject::connect(&state, &UIState::attemptLoginChanged, [&] { ++loginAnnounced; });
  // Writes false over false, and still counts as one of the three announcements.
  state.setAttemptLogin(false);
  state.setAttemptLogin(true);
  state.setAttemptLogin(true);
  EXPECT_EQ(loginAnnounced, 3);
}

}  // namespace
}  // namespace tarnwick
