// Whole-application walks: the main window (Main.qml) over the application's own objects, against
// the service double and the test keyring, launched with what earlier runs stored. They read the
// application's state, not pixels.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <QGuiApplication>
#include <QPalette>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

#include <boost/json/serialize.hpp>

#include "app/shell/MainWindowController.h"
#include "tests/app/walks/AppWalk.h"
#include "tests/fakeservice/gateway/Opcodes.h"
#include "tests/app/settings/SceneSearch.h"
#include "tests/support/EventLoop.h"

namespace tarnwick {
namespace {

using test::AppWalk;

TEST_F(AppWalk, WithoutAStoredAccountTheLoginScreenIsShownAndNothingConnects) {
  launch();
  ASSERT_TRUE(test::waitUntil([&] { return app->state.attemptLogin(); }));
  test::drainEvents();
  EXPECT_EQ(screen(), "loginScreen");
  EXPECT_EQ(window->title(), "Login");
  EXPECT_EQ(find("contentView"), nullptr);
  EXPECT_EQ(app->gateway.socket(), nullptr);
  EXPECT_TRUE(service.gateway().connections().empty());
}

TEST_F(AppWalk, TheCurrentUsersGearOpensTheSettingsWindow) {
  launch();
  Q_EMIT app->accountServices.settingsWindowRequested();
  auto* settings = find<QQuickWindow>("settingsWindow");
  ASSERT_NE(settings, nullptr);
  EXPECT_TRUE(settings->isVisible());
}

// The settings window is a secondary window: Esc and Ctrl+W close it; an open sheet takes Esc first.
TEST_F(AppWalk, EscAndCtrlWCloseTheSettingsWindowAndEscClosesAnOpenSheetFirst) {
  storeAccounts({demoUser()}, demoUser());
  launch();
  ASSERT_TRUE(waitForReady());
  // Keys reach a window's shortcuts while it is the focus window, as the desktop makes the window a
  // user types into.
  auto focus = [](QWindow* target) {
    target->requestActivate();
    return test::waitUntil([&] { return QGuiApplication::focusWindow() == target; });
  };
  auto open = [&] {
    EXPECT_TRUE(focus(window.get()));
    QTest::keyClick(window.get(), Qt::Key_Comma, Qt::ControlModifier);
    auto* settings = find<QQuickWindow>("settingsWindow");
    EXPECT_TRUE(settings && test::waitUntil([&] { return settings->isVisible(); }));
    EXPECT_TRUE(settings && focus(settings));
    return settings;
  };
  QQuickWindow* settings = open();
  ASSERT_NE(settings, nullptr);
  QTest::keyClick(settings, Qt::Key_Escape);
  EXPECT_FALSE(settings->isVisible());

  settings = open();
  QTest::keyClick(settings, Qt::Key_W, Qt::ControlModifier);
  EXPECT_FALSE(settings->isVisible());

  settings = open();
  auto named = [&](const char* name) { return test::objectNamed(settings->contentItem(), QString::fromLatin1(name)); };
  ASSERT_TRUE(test::waitUntil([&] { return named("securityRow") != nullptr; }));
  QMetaObject::invokeMethod(named("securityRow"), "clicked");
  test::drainEvents();
  QObject* sheet = named("changePasswordSheet");
  ASSERT_NE(sheet, nullptr);
  QMetaObject::invokeMethod(named("changePasswordButton"), "clicked");
  ASSERT_TRUE(test::waitUntil([&] { return sheet->property("opened").toBool(); }));
  QTest::keyClick(settings, Qt::Key_Escape);
  ASSERT_TRUE(test::waitUntil([&] { return !sheet->property("visible").toBool(); }));
  EXPECT_TRUE(settings->isVisible()) << "Esc closed the sheet, not the window";
  QTest::keyClick(settings, Qt::Key_Escape);
  EXPECT_FALSE(settings->isVisible());
}

TEST_F(AppWalk, TheApplicationMenuOffersTheUpdateCheckRightAfterAbout) {
  launch();
  auto* applicationMenu = find("applicationMenu");
  ASSERT_NE(applicationMenu, nullptr);
  std::vector<std::string> items;
  for (int index = 0; index < 2; ++index) {
    QQuickItem* item = nullptr;
    ASSERT_TRUE(QMetaObject::invokeMethod(applicationMenu, "itemAt", Q_RETURN_ARG(QQuickItem*, item), Q_ARG(int, index)));
    ASSERT_NE(item, nullptr);
    items.push_back(item->property("text").toString().toStdString());
  }
  EXPECT_EQ(items, (std::vector<std::string>{"About Tarnwick", "Check for Updates…"}));
}

TEST_F(AppWalk, AStoredAccountConnectsAndTheRailShowsTheDemoGuildsBelowHome) {
  storeAccounts({demoUser()}, demoUser());
  launch();
  EXPECT_EQ(screen(), "mainContent");
  ASSERT_TRUE(waitForReady());
  ASSERT_TRUE(waitForContent());
  test::drainEvents();

  EXPECT_FALSE(app->state.attemptLogin());
  EXPECT_EQ(window->title(), "Tarnwick");
  EXPECT_EQ(identifiedWith(), std::vector<std::string>{"token-" + demoUser()});
  // The demo server list: one guild on its own, then the folder "Hobbies".
  EXPECT_EQ(rail(), (std::vector<std::string>{"guild 838746714931331081 Tarnwick Developers",
                                              "folder Hobbies [734379009638531093 1025738853580931099]"}));
  EXPECT_EQ(app->state.selectedGuildID(), "@me");
  EXPECT_TRUE(find("homeButton")->property("selected").toBool());
  EXPECT_EQ(find("guildPane")->property("guildID").toString(), "@me");
  ASSERT_TRUE(voiceStatesReach(1));
  EXPECT_EQ(voiceStates(), 1u);
  ASSERT_EQ(app->accountSwitcher.accounts().size(), 1u);
  EXPECT_EQ(app->accountSwitcher.accounts().front().id, demoUser());

  // The View menu's "Toggle Sidebar" hides and shows the pane's channel sidebar.
  auto* sidebar = find<QQuickItem>("sidebar");
  ASSERT_NE(sidebar, nullptr);
  ASSERT_TRUE(sidebar->isVisible());
  QMetaObject::invokeMethod(find("toggleSidebar"), "trigger");
  EXPECT_FALSE(sidebar->isVisible());
  QMetaObject::invokeMethod(find("toggleSidebar"), "trigger");
  EXPECT_TRUE(sidebar->isVisible());

  // Another selection is remembered at once and moves the rail's mark.
  app->state.setSelectedGuildID("734379009638531093");
  EXPECT_EQ(app->preferences.value("lastSelectedGuild"), "734379009638531093");
  EXPECT_FALSE(find("homeButton")->property("selected").toBool());
}

TEST_F(AppWalk, AToken4004GivesWayToTheNextStoredAccount) {
  storeAccounts({"1", demoUser()}, "1");
  service.model().restrictTokens({"token-" + demoUser()});
  launch();
  ASSERT_TRUE(waitForReady());
  test::drainEvents();
  EXPECT_EQ(identifiedWith(), (std::vector<std::string>{"token-1", "token-" + demoUser()}));
  EXPECT_FALSE(app->state.attemptLogin());
  ASSERT_EQ(app->accountSwitcher.accounts().size(), 1u);
  EXPECT_EQ(app->accountSwitcher.accounts().front().id, demoUser());
  ASSERT_TRUE(waitForContent());
  EXPECT_EQ(rail().size(), 2u);
}

TEST_F(AppWalk, AfterARestartOfTheDoublesGatewayTheSessionResumesAndKeepsItsPhase) {
  storeAccounts({demoUser()}, demoUser());
  launch();
  ASSERT_TRUE(waitForReady());
  ASSERT_TRUE(voiceStatesReach(1));
  phases.clear();

  service.gateway().stopListening();
  service.gateway().latest()->abort();
  ASSERT_TRUE(service.gateway().resumeListening());
  ASSERT_TRUE(service.gateway().waitForFrame(fakeservice::opcode::resume, 1, kReconnectWait));
  ASSERT_TRUE(voiceStatesReach(2));
  EXPECT_EQ(voiceStates(), 2u);
  EXPECT_EQ(identifiedWith().size(), 1u) << "resumed, not identified afresh";
  EXPECT_EQ(std::count(phases.begin(), phases.end(), Phase::initial), 0);
  EXPECT_EQ(std::count(phases.begin(), phases.end(), Phase::gatewayConn), 0);
  ASSERT_TRUE(waitForContent());
  EXPECT_EQ(rail().size(), 2u);
}

TEST_F(AppWalk, AfterTheWindowAppearsASecondTimeEachREADYIsHandledOnce) {
  storeAccounts({demoUser()}, demoUser());
  launch();
  ASSERT_TRUE(waitForReady());

  newSession();
  EXPECT_EQ(readyReactions(), 1);
  ASSERT_TRUE(voiceStatesReach(2));
  EXPECT_EQ(voiceStates(), 2u);

  // The login screen comes and goes (a sign-in that found the session connected): the main
  // window's content is made again and appears a second time.
  app->state.setAttemptLogin(true);
  settle();
  ASSERT_EQ(screen(), "loginScreen");
  EXPECT_EQ(window->findChildren<MainWindowController*>().size(), 0u);
  app->state.setAttemptLogin(false);
  settle();
  ASSERT_EQ(screen(), "mainContent");
  EXPECT_EQ(window->findChildren<MainWindowController*>().size(), 1u);
  EXPECT_EQ(service.gateway().connections().size(), 2u) << "the start-up action found the session connected";

  // One reaction: one onSignedIn (in the reaction that sets the phase) and one voice-state frame.
  newSession();
  EXPECT_EQ(readyReactions(), 1);
  ASSERT_TRUE(voiceStatesReach(3));
  EXPECT_EQ(voiceStates(), 3u);
}

TEST_F(AppWalk, AnInvalidSessionOfTheSocketMadeByAnAccountSwitchResetsThePhase) {
  storeAccounts({demoUser()}, demoUser());
  launch();
  ASSERT_TRUE(waitForReady());

  // The account row's switch: the phase first, then a new connection with the other token.
  app->state.setLoadingState(Phase::initial);
  phases.clear();
  app->gateway.disconnect();
  app->restAPI.setToken(ambrell::Secret("token-other"));
  app->gateway.connect(ambrell::Secret("token-other"));
  ASSERT_TRUE(waitForReady());
  settle();

  newSession();
  // A history page still under way may end the loading at any moment; the reset comes before READY.
  const auto reset = std::find(phases.begin(), phases.end(), Phase::initial);
  ASSERT_NE(reset, phases.end());
  EXPECT_NE(std::find(reset, phases.end(), Phase::gatewayConn), phases.end());
  EXPECT_EQ(readyReactions(), 1);
}

TEST_F(AppWalk, ClosingTheMainWindowQuitsAndEndsTheSessionWithANormalClosure) {
  storeAccounts({demoUser()}, demoUser());
  launch();
  ASSERT_TRUE(waitForReady());
  QSignalSpy quit(&app->app, &TarnwickApp::quitRequested);
  window->close();
  EXPECT_EQ(quit.count(), 1);
  ASSERT_TRUE(test::waitUntil([&] { return service.gateway().latest()->closeCode().has_value(); }));
  EXPECT_EQ(service.gateway().latest()->closeCode(), 1000);
}

TEST_F(AppWalk, TheThemeIsForcedOnTheMainContentAndTheSettingsWindowNeverOnTheLoginScreen) {
  stored.preferences.setTheme("dark");
  launch();
  const QColor dark = app->theme.palette()->window;
  ASSERT_TRUE(app->theme.palette()->dark());

  // Ctrl+, opens the settings window, in the forced scheme.
  QTest::keyClick(window.get(), Qt::Key_Comma, Qt::ControlModifier);
  auto* settings = find<QQuickWindow>("settingsWindow");
  ASSERT_NE(settings, nullptr);
  EXPECT_TRUE(settings->isVisible());
  auto* pages = settings->findChild<QQuickItem*>("settingsPages");
  ASSERT_NE(pages, nullptr);
  EXPECT_NE(pages->property("item").value<QObject*>(), nullptr) << "the settings view is shown";
  EXPECT_EQ(settings->property("palette").value<QObject*>()->property("window").value<QColor>(), dark);

  auto paletteWindow = [](QObject* item) { return item->property("palette").value<QObject*>()->property("window").value<QColor>(); };
  ASSERT_TRUE(test::waitUntil([&] { return app->state.attemptLogin(); }));
  test::drainEvents();
  auto* login = find<QQuickItem>("loginScreen");
  ASSERT_NE(login, nullptr);
  EXPECT_EQ(paletteWindow(login), app->theme.systemPalette()->window) << "the system's scheme";
  EXPECT_NE(paletteWindow(login), dark);
  EXPECT_EQ(paletteWindow(window.get()), app->theme.systemPalette()->window) << "the menus over the login screen";
  EXPECT_EQ(paletteWindow(find("applicationMenu")), app->theme.systemPalette()->window) << "a menu of the bar";

  // The main content, as it comes on screen (with no account, its start-up action shows the login
  // screen again soon after): its views read beforehand, so that it is made at once, not after it.
  QQmlComponent contentViews(engine.get(), QUrl(QStringLiteral("qrc:/qt/qml/Tarnwick/shell/ContentView.qml")));
  ASSERT_TRUE(contentViews.isReady()) << contentViews.errorString().toStdString();
  app->state.setAttemptLogin(false);
  auto* content = find<QQuickItem>("contentView");
  ASSERT_NE(content, nullptr);
  EXPECT_EQ(paletteWindow(content), dark);
  EXPECT_EQ(paletteWindow(window.get()), dark) << "the menus and the sheets over the main content";
  EXPECT_EQ(paletteWindow(find("applicationMenu")), dark) << "a menu of the bar, made over the login screen";
}

}  // namespace
}  // namespace tarnwick
