// The loading overlay as drawn over a window: its tip, the delayed emergency log-out and the
// no-network line on a session whose network a test switches, its fade at `messageLoad`, and the
// emergency log-out against the service double.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include <QQuickItem>
#include <QTest>

#include <boost/json/serialize.hpp>

#include "Ambrell/gateway/DiscordGateway.h"
#include "app/core/GatewayEventRelay.h"
#include "app/core/Localizer.h"
#include "app/shell/LoadingViewModel.h"
#include "app/shell/MainWindowServices.h"
#include "app/shell/VectorAnimationView.h"
#include "tests/app/accounts/AccountStoreFixture.h"
#include "tests/app/shell/ServiceDoubleInUse.h"
#include "tests/support/AppQuickScene.h"
#include "tests/support/FakeReachability.h"
#include "tests/support/LinkCatcher.h"
#include "tests/support/LoopbackSockets.h"
#include "tests/support/ManualTimerSource.h"

namespace tarnwick {
namespace {

using Phase = UIState::LoadingState;
using namespace std::chrono_literals;

// The overlay above a click target, on a session of its own whose sockets see `network`, with the
// overlay's delay on a hand-moved clock.
class Overlay : public ::testing::Test, protected test::ServiceDoubleInUse {
 protected:
  void SetUp() override { ASSERT_TRUE(started) << service.errorString().toStdString(); }

  // The overlay over `session` (the fixture's own by default).
  void show() { show(gateway, relay); }
  void show(ambrell::DiscordGateway& session, GatewayEventRelay& sessionRelay) {
    scene = std::make_unique<test::AppQuickScene>(R"(
import QtQuick
import Tarnwick
Item {
    MouseArea { objectName: "beneath"; anchors.fill: parent; property int clicks: 0; onClicked: clicks++ }
    LoadingView { objectName: "overlay"; anchors.fill: parent }
}
)",
                                                  QSize(800, 600), QVariantMap(),
                                                  [&, this](test::AppTestServices& s, QQmlEngine& engine) {
                                                    overlayServices = std::make_unique<MainWindowServices>(
                                                        session, sessionRelay, s.restAPI, s.state, s.accountSwitcher,
                                                        s.preferences, s.repository, clock);
                                                    provideToQml(engine, overlayServices.get());
                                                  });
  }

  test::AppTestServices& services() { return scene->services(); }
  QQuickItem* item(const char* name) const { return scene->find<QQuickItem>(QString::fromLatin1(name)); }
  bool shown(const char* name) const {
    auto* found = item(name);
    return found && found->isVisible() && found->opacity() > 0;
  }
  LoadingViewModel& model() const { return *item("overlay")->property("model").value<LoadingViewModel*>(); }
  int clicksBeneath() const { return item("beneath")->property("clicks").toInt(); }
  void clickCentre() {
    QTest::mouseClick(&scene->window(), Qt::LeftButton, Qt::NoModifier, QPoint(400, 300));
    test::drainEvents();
  }

  void connectSession() {
    gateway.connect(ambrell::Secret("token-A"));
    ASSERT_TRUE(test::waitUntil([&] { return gateway.connected(); }));
  }
  void setNetwork(bool reachable) {
    network->set(reachable);
    ASSERT_TRUE(test::waitUntil([&] { return gateway.reachable() == reachable; }));
  }

  std::shared_ptr<test::FakeReachability::Network> network = std::make_shared<test::FakeReachability::Network>();
  ambrell::DiscordGateway gateway{std::nullopt, test::socketsOnNetwork(network)};
  GatewayEventRelay relay{gateway};
  // A session whose sockets' clock (back-off included) moves only when the test moves it.
  std::shared_ptr<test::ManualTimerSource> socketClock = std::make_shared<test::ManualTimerSource>();
  ambrell::DiscordGateway slowGateway{std::nullopt, test::loopbackSockets(socketClock, network)};
  GatewayEventRelay slowRelay{slowGateway};
  test::ManualTimerSource clock;
  std::unique_ptr<MainWindowServices> overlayServices;
  std::unique_ptr<test::AppQuickScene> scene;
};

TEST_F(Overlay, TheLogOutIsOfferedOnlyAfterTheDelayAndOnlyWhileTheNetworkIsReachable) {
  connectSession();
  show();
  EXPECT_FALSE(shown("emergencyLogOut"));
  EXPECT_FALSE(shown("noNetwork"));
  clock.advance(14'999ms);
  EXPECT_FALSE(shown("emergencyLogOut"));
  clock.advance(1ms);
  EXPECT_TRUE(shown("emergencyLogOut"));

  setNetwork(false);
  EXPECT_FALSE(shown("emergencyLogOut"));
  EXPECT_TRUE(shown("noNetwork"));
  EXPECT_TRUE(shown("statusLink"));

  setNetwork(true);
  EXPECT_TRUE(shown("emergencyLogOut"));
  EXPECT_FALSE(shown("noNetwork"));
  EXPECT_FALSE(shown("statusLink"));
}

TEST_F(Overlay, WhileTheSessionHasNoReachableNetworkOnlyTheNoNetworkLineShowsWhateverTheTime) {
  show();
  // Before the session's first socket (the start waits for the keychain) nothing has found the
  // network unreachable.
  EXPECT_FALSE(shown("noNetwork"));
  network->set(false);
  gateway.connect(ambrell::Secret("token-A"));
  ASSERT_TRUE(test::waitUntil([&] { return shown("noNetwork"); }));
  // Drawn once, so that the line's items are laid out where the click below aims.
  scene->grab();
  clock.advance(60s);
  EXPECT_FALSE(shown("emergencyLogOut"));
  EXPECT_TRUE(shown("noNetwork"));
  ASSERT_TRUE(shown("statusLink"));

  test::LinkCatcher links;
  const QQuickItem* link = item("statusLink");
  const QPointF centre = link->mapToScene(QPointF(link->width() / 2, link->height() / 2));
  QTest::mouseClick(&scene->window(), Qt::LeftButton, Qt::NoModifier, centre.toPoint());
  ASSERT_TRUE(test::waitUntil([&] { return !links.opened.empty(); }));
  EXPECT_EQ(links.opened, std::vector<QUrl>{model().statusPage()});
  EXPECT_EQ(model().statusPage().scheme(), "https");
}

TEST_F(Overlay, EachReturnToInitialHidesTheButtonAndStartsTheOneDelayAfresh) {
  connectSession();
  show();
  clock.advance(15s);
  ASSERT_TRUE(shown("emergencyLogOut"));
  services().state.setLoadingState(Phase::gatewayConn);
  EXPECT_TRUE(shown("emergencyLogOut")) << "only a return to initial hides it";

  services().state.setLoadingState(Phase::initial);
  EXPECT_FALSE(shown("emergencyLogOut"));
  clock.advance(10s);
  services().state.setLoadingState(Phase::gatewayConn);
  services().state.setLoadingState(Phase::initial);
  EXPECT_EQ(clock.pendingDelays(), std::vector<std::chrono::milliseconds>{15s}) << "one delay, started afresh";
  clock.advance(10s);
  EXPECT_FALSE(shown("emergencyLogOut")) << "the delay started at the first return does not count";
  clock.advance(5s);
  EXPECT_TRUE(shown("emergencyLogOut"));
}

TEST(LoadingTips, TheRareTipComesForADrawOfZeroAndOtherwiseTheTipPicked) {
  const QStringList& tips = LoadingViewModel::loadingTips();
  ASSERT_EQ(tips.size(), 27);
  EXPECT_EQ(LoadingViewModel::loadingTip(0, 5), "Please wait warmly...");
  EXPECT_EQ(LoadingViewModel::loadingTip(1, 0), tips.first());
  EXPECT_EQ(LoadingViewModel::loadingTip(999'999'999, 26), tips.last());
  EXPECT_FALSE(tips[25].endsWith(u'.')) << "the 26th tip ends without a full stop";

  // The last tip's key names its markers; what shows has them as code and "bold" in bold.
  const QString shownText = Localizer().text(tips.last());
  EXPECT_EQ(shownText, "You can type `**` around your words to make them **bold**.");
}

TEST_F(Overlay, ItShowsOneOfTheTipsChosenOnce) {
  show();
  const QString tip = model().displayedTip();
  EXPECT_TRUE(LoadingViewModel::loadingTips().contains(tip) || tip == LoadingViewModel::rareTip) << tip.toStdString();
  model().tipShown();
  EXPECT_EQ(model().displayedTip(), tip);
  EXPECT_EQ(clock.pendingDelays().size(), 1u) << "coming on screen again starts no second delay";
}

TEST_F(Overlay, AtMessageLoadItGrowsFadesOutAndLetsClicksThroughThenComesBackWithoutTheButton) {
  connectSession();
  show();
  auto* animation = scene->find<VectorAnimationView>(QStringLiteral("loadingAnimation"));
  ASSERT_NE(animation, nullptr);
  EXPECT_TRUE(animation->loaded());
  EXPECT_TRUE(animation->play());
  clickCentre();
  EXPECT_EQ(clicksBeneath(), 0) << "the overlay takes the click";
  clock.advance(15s);
  ASSERT_TRUE(shown("emergencyLogOut"));

  services().state.setLoadingState(Phase::messageLoad);
  QQuickItem* overlay = item("overlay");
  ASSERT_TRUE(test::waitUntil([&] { return overlay->opacity() == 0.0; }));
  EXPECT_EQ(overlay->scale(), 2.0);
  EXPECT_FALSE(animation->play());
  clickCentre();
  EXPECT_EQ(clicksBeneath(), 1) << "the click reaches the window beneath";

  services().state.setLoadingState(Phase::initial);
  ASSERT_TRUE(test::waitUntil([&] { return overlay->opacity() == 1.0 && overlay->scale() == 1.0; }));
  EXPECT_FALSE(shown("emergencyLogOut"));
  clickCentre();
  EXPECT_EQ(clicksBeneath(), 1);
}

TEST_F(Overlay, TheAnimationIsInvertedInTheLightSchemeOnly) {
  show();
  auto* animation = scene->find<VectorAnimationView>(QStringLiteral("loadingAnimation"));
  ASSERT_NE(animation, nullptr);
  services().preferences.setTheme("light");
  EXPECT_TRUE(animation->inverted());
  services().preferences.setTheme("dark");
  EXPECT_FALSE(animation->inverted());
}

TEST_F(Overlay, TheEmergencyLogOutLogsTheAccountOutStartsAfreshAndShowsTheLoginScreen) {
  connectSession();
  show();
  auto& s = services();
  s.accountSwitcher.setPendingToken(ambrell::Secret("token-A"));
  s.accountSwitcher.onSignedIn(test::AccountStoreFixture::user("100"));
  s.restAPI.setToken(ambrell::Secret("token-A"));
  s.state.setLoadingState(Phase::gatewayConn);
  s.preferences.setValue("lastSelectedGuild", "5");
  s.preferences.setValue("lastCh.5", "6");
  s.preferences.setValue("local.seenOnboarding", true);
  s.state.setSelectedGuildID("5");
  ambrell::Channel channel;
  channel.id = "6";
  s.state.serverCtx()->setChannel(channel);
  clock.advance(15s);
  ASSERT_TRUE(shown("emergencyLogOut"));

  const QQuickItem* button = item("emergencyLogOut");
  const QPointF centre = button->mapToScene(QPointF(button->width() / 2, button->height() / 2));
  QTest::mouseClick(&scene->window(), Qt::LeftButton, Qt::NoModifier, centre.toPoint());
  // A new sign-in gives the shared client its token before the log-out request has gone out.
  s.restAPI.setToken(ambrell::Secret("token-new"));

  EXPECT_TRUE(s.state.attemptLogin());
  EXPECT_EQ(s.state.loadingState(), Phase::initial) << "the next sign-in starts from the beginning";
  EXPECT_TRUE(s.state.selectedGuildID().isEmpty());
  EXPECT_FALSE(s.state.serverCtx()->channel().has_value());
  EXPECT_FALSE(s.preferences.contains("lastSelectedGuild"));
  EXPECT_FALSE(s.preferences.contains("lastCh.5"));
  EXPECT_TRUE(s.preferences.contains("local.seenOnboarding"));
  EXPECT_TRUE(s.accountSwitcher.accounts().empty()) << "the account whose token ends is logged out";
  EXPECT_TRUE(s.accountSwitcher.tokens().empty());
  EXPECT_FALSE(s.accountSwitcher.activeAccountID().has_value());
  EXPECT_TRUE(test::waitUntil([&] { return service.gateway().latest()->closeCode() == 1000; }));

  ASSERT_TRUE(test::waitUntil([&] { return !service.rest().requests().empty(); }));
  const auto& request = service.rest().requests().back();
  EXPECT_EQ(request.method, "POST");
  EXPECT_EQ(request.decodedApiPath(), QStringLiteral("auth/logout"));
  EXPECT_EQ(request.header("authorization"), QByteArray("token-A")) << "the token in use when the log-out started";
  ASSERT_TRUE(request.json());
  EXPECT_EQ(boost::json::serialize(*request.json()), R"({"provider":null,"voip_provider":null})");
}

// The network is there but the service does not answer: once the first connection and its first
// retry have failed, the overlay says so and counts down to the socket's next try; the line goes when
// a session opens, and gives way to the no-network line when the network goes.
TEST_F(Overlay, WhileTheServiceDoesNotAnswerTheOverlaySaysWhenTheNextTryComes) {
  service.gateway().stopListening();
  show(slowGateway, slowRelay);
  slowGateway.connect(ambrell::Secret("token-A"));
  const auto line = [&] { return item("serviceUnanswered")->property("text").toString(); };
  const Localizer& texts = services().localizer;
  // The first attempt fails: nothing said yet, the next try in 3.8 s.
  ASSERT_TRUE(test::waitUntil([&] {
    const auto delays = socketClock->pendingDelays();
    return std::find(delays.begin(), delays.end(), 3800ms) != delays.end();
  }));
  EXPECT_FALSE(shown("serviceUnanswered"));
  socketClock->advance(3800ms);
  // The first retry fails too: the next try in 6 s.
  ASSERT_TRUE(test::waitUntil([&] { return shown("serviceUnanswered"); }));
  EXPECT_EQ(line(), texts.format(QStringLiteral("loader.service.retryIn"), {6}));
  EXPECT_TRUE(shown("statusLink"));
  EXPECT_FALSE(shown("noNetwork"));
  clock.advance(1s);
  EXPECT_EQ(line(), texts.format(QStringLiteral("loader.service.retryIn"), {5}));
  clock.advance(5s);
  EXPECT_EQ(line(), texts.text(QStringLiteral("loader.service.retrying")));

  network->set(false);
  ASSERT_TRUE(test::waitUntil([&] { return !slowGateway.reachable(); }));
  EXPECT_FALSE(shown("serviceUnanswered")) << "the machine's own network is the one to tell";
  EXPECT_TRUE(shown("noNetwork"));
  network->set(true);
  ASSERT_TRUE(test::waitUntil([&] { return shown("serviceUnanswered"); }));
  EXPECT_EQ(line(), texts.format(QStringLiteral("loader.service.retryIn"), {4})) << "the back-off starts again";

  // The service answers again: the next try (in 3.8 s) opens a session, and the line goes. The clock
  // stops short of that try's own hello time-out.
  ASSERT_TRUE(service.gateway().resumeListening());
  socketClock->advance(4s);
  ASSERT_TRUE(test::waitUntil([&] { return slowGateway.connected(); }, 10s));
  EXPECT_FALSE(shown("serviceUnanswered"));
  EXPECT_FALSE(shown("statusLink"));
}

}  // namespace
}  // namespace tarnwick
