// Signing in and out on a real display: a sign-in page that keeps handing out a refused token, the
// emergency log-out of a start that hangs and the sign-in after it, and a start while the service does
// not answer. Each step is driven with real input and checked on the item tree.
#include <algorithm>

#include <QQuickItem>
#include <QTest>

#include <gtest/gtest.h>

#include "app/accounts/LoginViewModel.h"
#include "app/accounts/WebViewModel.h"
#include "tests/fakeservice/gateway/Opcodes.h"
#include "tests/support/VisualItems.h"
#include "tests/window/MainWindowTest.h"

namespace tarnwick::test {
namespace {

using namespace std::chrono_literals;

class SignInWalk : public MainWindowTest {
 protected:
  // The screen in the main window's place: "loginScreen" or "mainContent".
  QString screen() const {
    auto* shown = window->findChild<QQuickItem*>(QStringLiteral("screen"))->property("item").value<QQuickItem*>();
    return shown ? shown->objectName() : QString();
  }
  LoginViewModel* login() const {
    auto* shown = window->findChild<QQuickItem*>(QStringLiteral("screen"))->property("item").value<QQuickItem*>();
    return shown && shown->objectName() == QLatin1String("loginScreen") ? shown->property("model").value<LoginViewModel*>()
                                                                        : nullptr;
  }
  std::vector<std::string> identifiedWith() {
    std::vector<std::string> tokens;
    for (const auto* frame : service.gateway().framesWithOp(fakeservice::opcode::identify))
      tokens.emplace_back(frame->d.at("token").as_string());
    return tokens;
  }
  QString shownText(const char* name) const {
    const QQuickItem* item = shownItem(QString::fromLatin1(name));
    return item ? item->property("text").toString() : QString();
  }
  QString text(const char* key) const { return objects->localizer.text(QString::fromLatin1(key)); }
  // The hidden shortcut five times, the token typed into the form, and its button.
  void signInWithToken(const QString& token) {
    for (int press = 0; press < 5 && !(login() && login()->tokenView()); ++press)
      pressKey(Qt::Key_T, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_TRUE(frameWhere([&] { return shownItem(QStringLiteral("tokenField")) != nullptr; })) << "no token form";
    click(shownItem(QStringLiteral("tokenField")));
    for (const char character : token.toLatin1()) QTest::keyClick(window, character);
    click(shownItem(QStringLiteral("tokenLogin")));
  }
};

// The sign-in page hands out a token the service refuses, on every load: one attempt, then the login
// screen says so and leaves its page alone; asked for again, the page hands the token out once more
// and it is not tried a second time.
TEST_F(SignInWalk, APageThatKeepsHandingOutARefusedTokenIsTriedOnce) {
  const std::string refused = "window-refused-token-3Vq";
  service.model().revokeToken(refused);
  service.rest().setLoginPageStart(fakeservice::RestServer::LoginPageStart::storesFixedToken, refused);
  launch();
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(frameWhere([&] { return login() && login()->refused(); }, 60s))
      << "the refusal did not end at the login screen; the screen is " << screen().toStdString();
  EXPECT_EQ(identifiedWith(), std::vector<std::string>{refused});
  ASSERT_TRUE(frameWhere([&] { return shownText("coverText") == text("login.refused"); }));
  checkView("the refusal");

  LoginViewModel* screenModel = login();
  int written = 0;
  QObject::connect(screenModel->loginWVModel(), &WebViewModel::tokenWritten, [&] { ++written; });
  click(shownItem(QStringLiteral("retryLogin")));
  ASSERT_TRUE(frameWhere([&] { return written > 0; }, 60s)) << "the page asked for again did not load";
  ASSERT_TRUE(frameWhere([&] { return shownText("coverText") == text("login.refused"); }));
  EXPECT_EQ(identifiedWith(), std::vector<std::string>{refused}) << "a refused token is tried once";
  EXPECT_EQ(screen(), "loginScreen");
  checkView("the same token again");
}

// "Stuck? Log out" while the first page never comes: the login screen, the account gone from the
// keyring and the list, and a new sign-in (the demo's second account, through the token form) that
// reaches its first channel without the old session's.
TEST_F(SignInWalk, TheEmergencyLogOutOfAHangingStartAndTheSignInAfterIt) {
  service.rest().script("GET", QStringLiteral("channels/*/messages"),
                        fakeservice::HttpReply::failing(fakeservice::HttpReply::Delivery::stalled));
  storeSignedInAccount();
  launch();
  ASSERT_FALSE(HasFatalFailure());
  // The overlay offers the log-out a while after it came on screen.
  ASSERT_TRUE(frameWhere([&] { return shownItem(QStringLiteral("emergencyLogOut")) != nullptr; }, 30s))
      << "the emergency log-out was never offered";
  const QString previousChannel = objects->state.serverCtx()->channelID();
  checkView("the hanging start");
  click(shownItem(QStringLiteral("emergencyLogOut")));
  ASSERT_TRUE(frameWhere([&] { return screen() == QLatin1String("loginScreen"); })) << "no login screen";
  EXPECT_TRUE(objects->accountSwitcher.accounts().empty());
  EXPECT_TRUE(objects->accountSwitcher.tokens().empty());
  EXPECT_TRUE(objects->state.serverCtx()->channelID().isEmpty());
  ASSERT_TRUE(frameWhere([&] { return !service.model().acceptsToken("window-token"); })) << "the token was not logged out";
  checkView("the login screen after the log-out");

  service.rest().clearScripts();
  service.rest().clearRequests();
  signInWithToken(QStringLiteral("ada.quill.demo"));
  ASSERT_FALSE(HasFatalFailure());
  // She has no direct messages: the window opens on her (empty) list of them, her guilds in the rail.
  ASSERT_TRUE(frameWhere([&] {
    const auto loading = itemsNamed(window->contentItem(), QStringLiteral("loadingView"));
    return railEntry(QStringLiteral("Weekend Hikers")) &&
           std::none_of(loading.begin(), loading.end(), [](const QQuickItem* item) { return item->isVisible(); });
  })) << "the new sign-in did not get past the loading screen";
  checkView("the new sign-in");
  click(railEntry(QStringLiteral("Weekend Hikers")));
  ASSERT_TRUE(frameWhere([&] { return history() && history()->property("count").toInt() > 0; }))
      << "her guild's channel did not show";
  checkView("the new sign-in's first channel");
  for (const auto& request : service.rest().requests())
    EXPECT_FALSE(!previousChannel.isEmpty() && request.decodedApiPath().contains(previousChannel)) << request.target.toStdString();
  ASSERT_EQ(objects->accountSwitcher.accounts().size(), 1u);
  EXPECT_EQ(objects->accountSwitcher.accounts().front().id, "990417263518400512");
}

// A start while the service does not answer: the loading screen says so once the first retry has
// failed, with the time of the next try, and goes once the service answers again.
TEST_F(SignInWalk, AStartWhileTheServiceDoesNotAnswerSaysSoUntilItDoes) {
  service.gateway().stopListening();
  storeSignedInAccount();
  launch();
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(frameWhere([&] { return shownItem(QStringLiteral("serviceUnanswered")) != nullptr; }, 30s))
      << "the loading screen never said that the service does not answer";
  EXPECT_TRUE(shownText("serviceUnanswered").startsWith(QStringLiteral("The service is not answering")))
      << shownText("serviceUnanswered").toStdString();
  EXPECT_EQ(shownItem(QStringLiteral("noNetwork")), nullptr) << "the machine's network is up";
  checkView("the service not answering");

  ASSERT_TRUE(service.gateway().resumeListening());
  // The next try comes within the back-off's delay (at most 10.4 s by then).
  ASSERT_TRUE(frameWhere([&] { return objects->gateway.connected(); }, 30s)) << "no session once the service answered";
  waitForFirstChannel();
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_EQ(shownItem(QStringLiteral("serviceUnanswered")), nullptr);
  checkView("the service answering again");
}

}  // namespace
}  // namespace tarnwick::test
