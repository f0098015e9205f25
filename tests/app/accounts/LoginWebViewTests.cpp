// The login screen in the real browser engine against the local service double's login page.
#include <QQuickItem>
#include <QTest>

#include <gtest/gtest.h>

#include <QTcpServer>

#include "app/accounts/AccountServices.h"
#include "app/accounts/LoginViewModel.h"
#include "app/accounts/WebViewModel.h"
#include "tests/app/shell/ServiceDoubleInUse.h"
#include "tests/fakeservice/gateway/Opcodes.h"
#include "tests/fakeservice/FakeService.h"
#include "tests/support/AppQuickScene.h"
#include "tests/support/CapturedLog.h"
#include "tests/support/ConfigOverride.h"
#include "tests/support/EventLoop.h"

namespace tarnwick {
namespace {

using namespace std::chrono_literals;

constexpr const char* kScene = R"(
  import QtQuick
  import Tarnwick
  LoginView {
    id: login
    property var lastResult
    property int results: 0
    // Runs `script` in the page and keeps what it gives.
    function run(script) {
      webPage.item.view.runJavaScript(script, (result) => { login.lastResult = result; login.results += 1 })
    }
  })";

struct BrowserWorld : test::ServiceDoubleInUse {
  // `prepare` runs before the login screen is made, with the double and the application's objects.
  using Preparation = std::function<void(fakeservice::FakeService&, test::AppTestServices&)>;
  explicit BrowserWorld(int loadTimeoutMs = 60000, const Preparation& prepare = {})
      : scene(kScene, {950, 620}, {{QStringLiteral("loadTimeoutMs"), loadTimeoutMs}},
              [this, prepare](test::AppTestServices& services, QQmlEngine&) {
                if (prepare) prepare(service, services);
              }) {}

  test::AppQuickScene scene;

  QQuickItem* root() const { return scene.root(); }
  LoginViewModel* login() const { return root()->property("model").value<LoginViewModel*>(); }
  WebViewModel* page() const { return login()->loginWVModel(); }
  QQuickItem* view() const {
    auto* loader = root()->property("webPage").value<QQuickItem*>();
    auto* item = loader ? loader->property("item").value<QQuickItem*>() : nullptr;
    return item ? item->property("view").value<QQuickItem*>() : nullptr;
  }
  bool loaded() { return test::waitUntil([&] { return page()->didFinishLoading(); }, 30s); }
  // The page's answer to `script`.
  QVariant run(const QString& script) {
    const int before = root()->property("results").toInt();
    QMetaObject::invokeMethod(root(), "run", Q_ARG(QVariant, script));
    if (!test::waitUntil([&] { return root()->property("results").toInt() > before; }, 10s)) return QStringLiteral("<no answer>");
    return root()->property("lastResult");
  }
  std::optional<std::string> token() const {
    const auto& token = page()->token();
    return token ? std::optional(token->reveal()) : std::nullopt;
  }
};

// The page's two ways of storing its token both reach the model, and the screen hands the first
// one over; a write that is not JSON posts nothing and still reaches the page's storage.
TEST(LoginWebView, TheTokenThePageStoresIsCapturedAndHandedOver) {
  BrowserWorld world;
  // The service double configured before the scene exists decides the page's address.
  ASSERT_TRUE(world.started);
  ASSERT_TRUE(world.loaded());
  EXPECT_EQ(world.page()->pageTitle(), "Sign in");
  EXPECT_FALSE(world.scene.find<QQuickItem>(QStringLiteral("loadingCover"))->isVisible());

  int writes = 0;
  QObject::connect(world.page(), &WebViewModel::tokenWritten, [&] { ++writes; });
  world.run(QStringLiteral("localStorage.setItem('token', '\"abc\"'); true"));
  ASSERT_TRUE(test::waitUntil([&] { return world.token() == "abc"; }, 10s));
  EXPECT_FALSE(world.scene.services().state.attemptLogin());
  EXPECT_EQ(world.scene.services().accountSwitcher.pendingToken(), ambrell::Secret("abc"));

  world.run(QStringLiteral("localStorage.token = '\"def\"'; true"));
  ASSERT_TRUE(test::waitUntil([&] { return world.token() == "def"; }, 10s));
  EXPECT_EQ(writes, 2);

  EXPECT_EQ(world.run(QStringLiteral("localStorage.setItem('token', 'not json'); localStorage.getItem('token')")),
            QStringLiteral("not json"));
  // A later write that does post shows that the one before posted nothing.
  world.run(QStringLiteral("localStorage.setItem('token', '\"ghi\"'); true"));
  ASSERT_TRUE(test::waitUntil([&] { return world.token() == "ghi"; }, 10s));
  EXPECT_EQ(writes, 3);
  // A value that is JSON but not text stands for no token.
  world.run(QStringLiteral("localStorage.setItem('token', '42'); true"));
  ASSERT_TRUE(test::waitUntil([&] { return writes == 4; }, 10s));
  EXPECT_EQ(world.token(), std::nullopt);
}

// The page's own sign-in form stores the token the service gave it through the page script, like
// the service's page.
TEST(LoginWebView, SigningInOnThePageSignsTheApplicationIn) {
  BrowserWorld world;
  ASSERT_TRUE(world.loaded());
  world.run(QStringLiteral(
      "document.getElementById('email').value = 'me@example.org';"
      "document.getElementById('signIn').requestSubmit(); true"));
  ASSERT_TRUE(test::waitUntil([&] { return world.token().has_value(); }, 10s));
  const auto* identify = world.service.gateway().waitForFrame(fakeservice::opcode::identify);
  ASSERT_NE(identify, nullptr);
  EXPECT_EQ(identify->d.at("token").as_string(), *world.token());
  EXPECT_EQ(world.service.model().accountOf(*world.token()), world.service.model().currentUserID());
}

// A frame inside the page has neither the page script nor the channel to the application.
TEST(LoginWebView, AFrameCannotPostAToken) {
  BrowserWorld world;
  ASSERT_TRUE(world.loaded());
  int writes = 0;
  QObject::connect(world.page(), &WebViewModel::tokenWritten, [&] { ++writes; });
  EXPECT_EQ(world.run(QStringLiteral(
                "const frame = document.createElement('iframe');"
                "document.body.appendChild(frame);"
                "frame.contentWindow.localStorage.setItem('token', '\"evil\"');"
                "typeof frame.contentWindow.qt")),
            QStringLiteral("undefined"));
  // The page's own write afterwards is the first that arrives.
  world.run(QStringLiteral("localStorage.setItem('token', '\"mine\"'); true"));
  ASSERT_TRUE(test::waitUntil([&] { return world.token().has_value(); }, 10s));
  EXPECT_EQ(world.token(), "mine");
  EXPECT_EQ(writes, 1);
}

// The page can reach the channel's object itself and ask for it to be deleted: the registered handler
// stays, the page's later writes still arrive, and the view goes away cleanly.
TEST(LoginWebView, ThePageCannotBreakTheChannel) {
  BrowserWorld world;
  ASSERT_TRUE(world.loaded());
  world.run(QStringLiteral(
      "new QWebChannel(qt.webChannelTransport, (channel) => {"
      "  window.asked = typeof channel.objects.tkEvt.deleteLater === 'function';"
      "  if (window.asked) channel.objects.tkEvt.deleteLater();"
      "}); true"));
  ASSERT_TRUE(test::waitUntil([&] { return world.run(QStringLiteral("window.asked === true")) == true; }, 10s));
  world.run(QStringLiteral("localStorage.setItem('token', '\"after\"'); true"));
  EXPECT_TRUE(test::waitUntil([&] { return world.token() == "after"; }, 10s));
}

// Neither the page's console (where the page script logs its writes) nor the application's log
// sees the token.
TEST(LoginWebView, TheTokenReachesNoLogLine) {
  test::CapturedLog log(ambrell::Logger::Level::trace);
  test::CapturedQtMessages messages;
  BrowserWorld world;
  ASSERT_TRUE(world.loaded());
  world.run(QStringLiteral("console.log('page says', 'tok-SECRET-7'); localStorage.setItem('token', '\"tok-SECRET-7\"'); true"));
  ASSERT_TRUE(test::waitUntil([&] { return world.token() == "tok-SECRET-7"; }, 10s));
  ASSERT_NE(world.service.gateway().waitForFrame(fakeservice::opcode::identify), nullptr);
  EXPECT_FALSE(log.contains("tok-SECRET-7"));
  EXPECT_FALSE(messages.contains(QStringLiteral("tok-SECRET-7")));
  EXPECT_FALSE(messages.contains(QStringLiteral("LocalStorage Shim")));
}

// Only the login address itself loads: with a query added it is cancelled and the page stays.
TEST(LoginWebView, NavigationsOffTheLoginAddressAreCancelled) {
  BrowserWorld world;
  ASSERT_TRUE(world.loaded());
  const QString link = world.page()->link();
  world.service.rest().clearRequests();
  world.run(QStringLiteral("location.href = '/login?next=1'; true"));
  world.run(QStringLiteral("location.href = '/api/v9/users/@me'; true"));
  // A reload of exactly the address is allowed.
  world.run(QStringLiteral("location.reload(); true"));
  ASSERT_TRUE(world.service.rest().waitForRequests(1, 10s));
  test::waitUntil([] { return false; }, 500ms);
  // (The engine asks for the site's icon on its own; that is no navigation.)
  for (const auto& request : world.service.rest().requests()) {
    if (request.target == "/favicon.ico") continue;
    EXPECT_EQ(request.target, "/login");
  }
  EXPECT_EQ(world.view()->property("url").toUrl().toString(), link);
}

TEST(LoginWebView, TheQrOnlyClassFollowsTheScreen) {
  BrowserWorld world;
  ASSERT_TRUE(world.loaded());
  const QString hasClass = QStringLiteral("document.body.classList.contains('qr-only')");
  EXPECT_EQ(world.run(hasClass), false);
  world.root()->setProperty("showQR", true);
  EXPECT_TRUE(test::waitUntil([&] { return world.run(hasClass) == true; }, 5s));
  world.root()->setProperty("showQR", false);
  EXPECT_TRUE(test::waitUntil([&] { return world.run(hasClass) == false; }, 5s));
}

// A page that never answers is stopped after the load time-out; the cover stays, the form is
// still reachable, and going back builds a new page that loads.
TEST(LoginWebView, AStalledPageIsStoppedAndTheFormStaysReachable) {
  fakeservice::FakeService stalled;
  ASSERT_TRUE(stalled.start());
  stalled.rest().script("GET", QStringLiteral("/login"), fakeservice::HttpReply::failing(fakeservice::HttpReply::Delivery::stalled), 1);
  test::ConfigOverride config{[&](ambrell::AmbrellConfig& c) { c.baseURL = stalled.baseURL(); }};
  test::AppQuickScene scene(kScene, {950, 620}, {{QStringLiteral("loadTimeoutMs"), 400}});
  auto* login = scene.root()->property("model").value<LoginViewModel*>();
  auto* loader = scene.root()->property("webPage").value<QQuickItem*>();
  const auto view = [&] { return loader->property("item").value<QQuickItem*>()->property("view").value<QQuickItem*>(); };
  ASSERT_TRUE(stalled.rest().waitForRequests(1, 30s));
  EXPECT_TRUE(test::waitUntil([&] { return !view()->property("loading").toBool(); }, 10s));
  EXPECT_FALSE(login->loginWVModel()->didFinishLoading());
  EXPECT_TRUE(login->loginWVModel()->loadFailed()) << "a time-out is a failed load";
  EXPECT_TRUE(scene.find<QQuickItem>(QStringLiteral("loadingCover"))->isVisible());

  for (int press = 0; press < 5; ++press)
    QTest::keyClick(&scene.window(), Qt::Key_T, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_TRUE(login->tokenView());
  EXPECT_TRUE(scene.find<QQuickItem>(QStringLiteral("tokenForm"))->isVisible());
  EXPECT_EQ(loader->property("item").value<QQuickItem*>(), nullptr);

  login->back();
  ASSERT_NE(loader->property("item").value<QQuickItem*>(), nullptr);
  EXPECT_TRUE(test::waitUntil([&] { return login->loginWVModel()->didFinishLoading(); }, 30s));
  EXPECT_FALSE(scene.find<QQuickItem>(QStringLiteral("loadingCover"))->isVisible());
}

// The service's page shows its captcha in frames of the captcha provider: frames of a configured
// captcha host (or a host under it) load, over https only; a look-alike host and plain http do not.
TEST(LoginWebView, CaptchaFramesLoadOnlyFromTheCaptchaHostsOverHttps) {
  test::CapturedLog log(ambrell::Logger::Level::debug);
  // A host of the captcha setting that stays on this machine (the engine sends "*.localhost" to the
  // loopback address), beside the default one.
  const QString allowed = QStringLiteral("https://frame.captcha.localhost:9/checkbox");
  const QString lookAlike = QStringLiteral("https://evilhcaptcha.com/checkbox");
  const QString plain = QStringLiteral("http://frame.captcha.localhost:9/checkbox");
  BrowserWorld world(60000, [&](fakeservice::FakeService& service, test::AppTestServices& app) {
    app.preferences.setValue(AccountServices::captchaHostsKey,
                             QStringList{QStringLiteral("hcaptcha.com"), QStringLiteral("captcha.localhost")});
    service.rest().setLoginPageFrames({QUrl(allowed), QUrl(lookAlike), QUrl(plain)});
  });
  ASSERT_TRUE(world.loaded());
  const auto decided = [&](const QString& address, const char* decision) {
    return log.contains("Navigation to " + address.toStdString() + " " + decision);
  };
  EXPECT_TRUE(test::waitUntil([&] { return decided(allowed, "allowed") && decided(lookAlike, "cancelled") &&
                                           decided(plain, "cancelled"); }, 10s))
      << log.text();
  EXPECT_FALSE(decided(lookAlike, "allowed"));
  EXPECT_FALSE(decided(plain, "allowed"));
}

// The page's site not answering is said on the cover, with a button that loads the page again.
TEST(LoginWebView, ALoginPageThatCannotBeReachedSaysSoAndLoadsWhenAskedAgain) {
  quint16 port = 0;
  {
    QTcpServer probe;
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
    port = probe.serverPort();
  }
  const QUrl base(QStringLiteral("http://127.0.0.1:%1/").arg(port));
  test::ConfigOverride config{[&](ambrell::AmbrellConfig& c) { c.baseURL = base; }};
  test::AppQuickScene scene(kScene, {950, 620});
  auto* login = scene.root()->property("model").value<LoginViewModel*>();
  auto* cover = scene.find<QQuickItem>(QStringLiteral("loadingCover"));
  auto* retry = scene.find<QQuickItem>(QStringLiteral("retryLogin"));
  ASSERT_TRUE(test::waitUntil([&] { return login->loginWVModel()->loadFailed(); }, 30s));
  EXPECT_TRUE(cover->isVisible());
  EXPECT_TRUE(retry->isVisible());
  EXPECT_EQ(scene.find<QQuickItem>(QStringLiteral("coverText"))->property("text").toString(),
            scene.services().localizer.text(QStringLiteral("login.pageFailed")));

  fakeservice::FakeService service;
  ASSERT_TRUE(service.start(0, port));
  const QPointF centre = retry->mapToScene(QPointF(retry->width() / 2, retry->height() / 2));
  QTest::mouseClick(&scene.window(), Qt::LeftButton, Qt::NoModifier, centre.toPoint());
  ASSERT_TRUE(test::waitUntil([&] { return login->loginWVModel()->didFinishLoading(); }, 30s));
  EXPECT_FALSE(login->loginWVModel()->loadFailed());
  EXPECT_FALSE(cover->isVisible());
}

}  // namespace
}  // namespace tarnwick
