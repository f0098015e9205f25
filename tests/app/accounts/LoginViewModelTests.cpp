// The login screen's state and its token hand-off, with the application's real session objects
// against the local service double.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/accounts/LoginViewModel.h"
#include "tests/fakeservice/FakeService.h"
#include "tests/fakeservice/gateway/Opcodes.h"
#include "tests/support/AppTestServices.h"
#include "tests/support/ConfigOverride.h"
#include "tests/support/EventLoop.h"

namespace tarnwick {
namespace {

// The members are built from top to bottom and need this order: the service has to be started
// before the override reads its addresses, and the override has to be in place before the
// application's objects and the view model are made. Destruction runs the other way, so the view
// model goes before the services it was given.
struct LoginWorld {
  fakeservice::FakeService service;
  bool started = service.start();
  test::ConfigOverride config{[this](ambrell::AmbrellConfig& c) {
    c.baseURL = service.baseURL();
    c.gatewayEndpoint = service.gatewayURL().toString().toStdString();
  }};
  test::AppTestServices app;
  LoginViewModel login{app.accountServices};
};

TEST(LoginScreen, TheFifthShortcutShowsTheTokenFormAndEachLaterOneFlipsIt) {
  LoginWorld world;
  LoginViewModel& login = world.login;
  // One entry for each press: the form appears at press 5, then press 6 hides it and press 7 shows
  // it again.
  const bool shownAfter[] = {false, false, false, false, true, false, true};
  for (bool shown : shownAfter) {
    login.tokenLogin();
    EXPECT_EQ(login.tokenView(), shown) << "after press " << login.tokenCount();
  }
  // Back from the form; one more press shows it again, the count being past five.
  login.back();
  EXPECT_FALSE(login.tokenView());
  login.tokenLogin();
  EXPECT_TRUE(login.tokenView());
  // Seven presses in the loop and one after it make 8; back() hides the form but leaves the count
  // alone.
  EXPECT_EQ(login.tokenCount(), 8);
}

TEST(LoginScreen, TheLoginPageIsUnderTheConfiguredBase) {
  LoginWorld world;
  EXPECT_EQ(world.login.loginWVModel()->link(), world.service.baseURL().toString() + "login");
}

// The hand-off's steps in their order, and what each phase does to the running session.
TEST(LoginScreen, ATokenIsHandedToTheStoreTheSessionAndTheClientInOrder) {
  struct Row {
    UIState::LoadingState phase;
    std::vector<std::string> steps;
  };
  using enum UIState::LoadingState;
  // Only messageLoad has a session to end, so only there do the disconnect and the return to the
  // initial phase come before the new connection. From the two other phases the hand-off goes
  // straight to connecting.
  const Row rows[] = {
      {messageLoad, {"pending", "disconnect", "phase initial", "connected", "attemptLogin false", "loggedIn"}},
      {gatewayConn, {"connected", "attemptLogin false", "loggedIn"}},
      {initial, {"connected", "attemptLogin false", "loggedIn"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(UIState::name(row.phase).toStdString());
    LoginWorld world;
    ASSERT_TRUE(world.started) << world.service.errorString().toStdString();
    test::AppTestServices& app = world.app;
    app.state.setLoadingState(row.phase);
    // Raised beforehand, and before the recording starts, so that the hand-off has something to
    // lower and "attemptLogin false" is recorded as its step.
    app.state.setAttemptLogin(true);

    std::vector<std::string> steps;
    // The context of every connection below. It is declared after `steps` and `world`, so it is
    // destroyed before them and its connections end with it; signals raised while the world is
    // torn down cannot write to a list that is gone.
    QObject context;
    const auto pendingIsSet = [&] { return app.accountSwitcher.pendingToken() == ambrell::Secret("abc"); };
    // The gateway's cache change marks the disconnect. Looking at the pending token inside the
    // handler shows that the token was stored before the old session was dropped, not merely at
    // some time during the hand-off.
    QObject::connect(&app.gateway, &ambrell::DiscordGateway::cacheChanged, &context, [&] {
      if (pendingIsSet()) steps.push_back("pending");
      steps.push_back("disconnect");
    });
    QObject::connect(&app.state, &UIState::loadingStateChanged, &context,
                     [&] { steps.push_back("phase " + UIState::name(app.state.loadingState()).toStdString()); });
    QObject::connect(&app.state, &UIState::attemptLoginChanged, &context, [&] {
      // The socket is looked at while attemptLogin changes, so "connected" ahead of "attemptLogin
      // false" means that the gateway had its socket by then.
      if (app.gateway.socket()) steps.push_back("connected");
      steps.push_back(app.state.attemptLogin() ? "attemptLogin true" : "attemptLogin false");
    });
    QObject::connect(&world.login, &LoginViewModel::loggedIn, &context, [&] { steps.push_back("loggedIn"); });

    world.login.login(QStringLiteral("abc"));
    // Nothing is waited for here: all the steps, loggedIn included, have happened by the time
    // login() returns. The identify frame crosses the network and is waited for below.
    EXPECT_EQ(steps, row.steps);
    EXPECT_TRUE(pendingIsSet());

    const auto* identify = world.service.gateway().waitForFrame(fakeservice::opcode::identify);
    ASSERT_NE(identify, nullptr);
    EXPECT_EQ(identify->d.at("token").as_string(), "abc");
    // The shared REST client signs its requests with the token too.
    auto lookUp = app.restAPI.resolveInvite("code", "code", true, true);
    ASSERT_TRUE(world.service.rest().waitForRequests(1));
    EXPECT_EQ(world.service.rest().last()->header("Authorization"), QByteArray("abc"));
    // Lets the lookup finish before the world it runs in is taken down at the end of the pass.
    test::waitUntil([&] { return lookUp.isReady(); });
  }
}

TEST(LoginScreen, TheSameTextTwiceHandsOverOnceAndAnEmptyTextIsHandedOver) {
  LoginWorld world;
  int handOffs = 0;
  QObject::connect(&world.login, &LoginViewModel::loggedIn, [&] { ++handOffs; });
  world.login.login(QString());
  // The empty text counts as a change, because the model starts with no token at all, which is not
  // the same as an empty one.
  EXPECT_EQ(handOffs, 1);
  EXPECT_EQ(world.app.accountSwitcher.pendingToken(), ambrell::Secret(""));
  EXPECT_FALSE(world.app.state.attemptLogin());
  world.login.login(QStringLiteral(" abc "));
  world.login.login(QStringLiteral(" abc "));
  // Three calls give two hand-offs: one for the empty text and one for " abc ", whose repetition
  // changes nothing.
  EXPECT_EQ(handOffs, 2);
  // Neither trimmed nor checked.
  EXPECT_EQ(world.app.accountSwitcher.pendingToken(), ambrell::Secret(" abc "));
}

TEST(LoginScreen, AnAbsentTokenChangesNothing) {
  LoginWorld world;
  world.login.login(QStringLiteral("abc"));
  int handOffs = 0;
  QObject::connect(&world.login, &LoginViewModel::loggedIn, [&] { ++handOffs; });
  // The login above left this lowered. Raising it again makes a wrongly started hand-off visible,
  // since a hand-off would lower it.
  world.app.state.setAttemptLogin(true);
  // A page message that is not text.
  world.login.loginWVModel()->setToken(std::nullopt);
  EXPECT_EQ(handOffs, 0);
  EXPECT_TRUE(world.app.state.attemptLogin());
  EXPECT_EQ(world.app.accountSwitcher.pendingToken(), ambrell::Secret("abc"));
}

TEST(LoginScreen, AppearingReportsTheLoginImpression) {
  LoginWorld world;
  world.login.appear();
  // Has to stop the test when it fails, because back() must not be called on an empty list.
  ASSERT_FALSE(world.app.analyticsClient.events().empty());
  EXPECT_EQ(world.app.analyticsClient.events().back().name, "impression_user_login");
}

}  // namespace
}  // namespace tarnwick
