// Walks through the main window with the accounts a person has: signing in on the service's login
// page in the real browser engine, adding a second account from the account switcher and switching
// back. Each step is checked on the phase, the rail, the stored accounts in the real (throwaway)
// keyring and the identify the double received; at the end no log line of the walk holds a token.
#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <QQuickItem>
#include <QTest>

#include <gtest/gtest.h>

#include "app/accounts/AccountListModel.h"
#include "app/accounts/CurrentUserFooterViewModel.h"
#include "app/accounts/LoginViewModel.h"
#include "app/accounts/WebViewModel.h"
#include "app/shell/LoadingViewModel.h"
#include "tests/app/walks/AppWalk.h"
#include "tests/support/CapturedLog.h"
#include "tests/support/EventLoop.h"
#include "tests/support/VisualItems.h"

namespace tarnwick {
namespace {

using namespace std::chrono_literals;
using test::waitUntil;

// The demo world's rail below Home: the developers' guild, then the folder "Hobbies".
const std::vector<std::string> demoRail{"guild 838746714931331081 Tarnwick Developers",
                                        "folder Hobbies [734379009638531093 1025738853580931099]"};
// The demo world's second account: a member of two of its guilds, with no settings stored (so no
// folder).
constexpr const char* ada = "990417263518400512";
const std::vector<std::string> adasRail{"guild 734379009638531093 Weekend Hikers", "guild 1025738853580931099 Board Game Night"};

class AccountWalk : public test::AppWalk {
 protected:
  // The login view's page, loaded in the browser engine.
  static WebViewModel* loadedPage(QQuickItem* loginView) {
    if (!loginView) return nullptr;
    auto* page = loginView->property("model").value<LoginViewModel*>()->loginWVModel();
    return waitUntil([&] { return page->didFinishLoading(); }, 60s) ? page : nullptr;
  }
  // Types the email and a password into the page's form and submits it, as a person would; the
  // page stores the token it signs in with (the double makes it from the email).
  static void signInOnThePage(QQuickItem* loginView, const QString& email) {
    ASSERT_NE(loadedPage(loginView), nullptr) << "the login page did not load";
    auto* web = loginView->property("webPage").value<QQuickItem*>()->property("item").value<QQuickItem*>();
    ASSERT_NE(web, nullptr);
    auto* view = web->property("view").value<QQuickItem*>();
    const QString script = QStringLiteral(
                               "document.getElementById('email').value = '%1';"
                               "document.getElementById('password').value = 'correct horse';"
                               "document.getElementById('signIn').requestSubmit();")
                               .arg(email);
    ASSERT_TRUE(QMetaObject::invokeMethod(view, "runJavaScript", Q_ARG(QString, script)));
  }

  // Waits for the READY reaction of a sign-in started after the phases were cleared, and then for the
  // phase to reach the loaded main window.
  void waitForLoadedSession() {
    ASSERT_TRUE(waitForReady()) << "no READY";
    ASSERT_TRUE(waitUntil([&] { return app->state.loadingState() == Phase::messageLoad; }, kReconnectWait))
        << "the loading never ended";
    settle();
  }

  // The phases since they were last cleared began afresh: back to the start, then READY, then the
  // loaded window.
  bool phasesBeganAfresh() const {
    const auto reset = std::find(phases.begin(), phases.end(), Phase::initial);
    const auto ready = std::find(reset, phases.end(), Phase::gatewayConn);
    return reset != phases.end() && ready != phases.end() && std::find(ready, phases.end(), Phase::messageLoad) != phases.end();
  }

  QQuickItem* footer() const { return find<QQuickItem>("currentUserFooter"); }
  // The login screen in the main window's place, once it is there (a replaced one may wait to be
  // deleted beside it).
  QQuickItem* loginScreenItem() const {
    auto* shown = find<QQuickItem>("screen")->property("item").value<QQuickItem*>();
    return shown && shown->objectName() == QLatin1String("loginScreen") ? shown : nullptr;
  }
  LoginViewModel* loginScreen() const {
    auto* screenItem = loginScreenItem();
    return screenItem ? screenItem->property("model").value<LoginViewModel*>() : nullptr;
  }
  // How often the double served its login page.
  std::size_t loginPageLoads() {
    return std::size_t(std::count_if(service.rest().requests().begin(), service.rest().requests().end(),
                                     [](const auto& request) { return request.method == "GET" && request.target == "/login"; }));
  }
  static QString textOf(QQuickItem* within, const char* name) {
    const auto items = test::itemsNamed(within, QString::fromLatin1(name));
    return items.isEmpty() ? QStringLiteral("(no %1)").arg(QString::fromLatin1(name)) : items.front()->property("text").toString();
  }
  static bool shownIn(QQuickItem* within, const char* name) {
    const auto items = test::itemsNamed(within, QString::fromLatin1(name));
    return !items.isEmpty() && items.front()->isVisible();
  }
  QString refusalText() const { return app->localizer.text(QStringLiteral("login.refused")); }
  // Opens the token form of a login screen (the hidden shortcut, five times) and signs in with `token`.
  static void typeToken(LoginViewModel& login, const QString& token) {
    while (!login.tokenView()) login.tokenLogin();
    login.login(token);
  }
  // The account switcher sheet, opened from the current user's popover.
  QQuickItem* openAccountSwitcher() {
    footer()->setProperty("userPopoverPresented", true);
    auto* button = footer()->findChild<QQuickItem*>(QStringLiteral("switchAccounts"));
    if (!button) return nullptr;
    QMetaObject::invokeMethod(button, "clicked");
    QQuickItem* sheet = nullptr;
    waitUntil([&] {
      auto* popup = footer()->findChild<QObject*>(QStringLiteral("switcherSheet"));
      sheet = popup ? popup->property("contentItemLoaded").value<QQuickItem*>() : nullptr;
      return sheet != nullptr;
    });
    return sheet;
  }
  static AccountListModel* accountsOf(QQuickItem* switcher) {
    return switcher ? switcher->property("accounts").value<AccountListModel*>() : nullptr;
  }
  // The rows of the switcher: "<id>" with " (current)" for the signed-in one.
  static std::vector<std::string> switcherRows(const AccountListModel& list) {
    std::vector<std::string> rows;
    for (int row = 0; row < list.rowCount(); ++row) {
      const QModelIndex index = list.index(row);
      rows.push_back(list.data(index, AccountListModel::IdRole).toString().toStdString() +
                     (list.data(index, AccountListModel::IsCurrentRole).toBool() ? " (current)" : ""));
    }
    return rows;
  }

  // The tokens the real keyring holds once the application's writes are done.
  std::map<std::string, std::string> keyringTokens() {
    EXPECT_TRUE(test::waitForKeychain(app->keychain));
    return stored.storedTokens().value_or(std::map<std::string, std::string>{});
  }

  // No log line of the walk holds any token a session identified with.
  void TearDown() override {
    const auto noTokenIn = [&](const std::string& token) {
      EXPECT_FALSE(log.contains(token)) << "a log line holds " << token;
      EXPECT_FALSE(qtMessages.contains(QString::fromStdString(token))) << "a Qt message holds " << token;
    };
    for (const std::string& token : identifiedWith()) noTokenIn(token);
    EXPECT_FALSE(log.text().empty());
    test::AppWalk::TearDown();
  }

  test::CapturedLog log{ambrell::Logger::Level::trace};
  test::CapturedQtMessages qtMessages;
};

TEST_F(AccountWalk, SignInOnTheLoginPageThenAddASecondAccountAndSwitchBack) {
  const std::string first = demoUser();

  // Nothing stored: the login screen, and nothing connects.
  launch();
  ASSERT_TRUE(waitUntil([&] { return app->state.attemptLogin(); }));
  settle();
  ASSERT_EQ(screen(), "loginScreen");
  EXPECT_TRUE(service.gateway().connections().empty());

  // The login page in the browser engine: the token it stores reaches the application through the
  // page's channel; the account is stored and the demo guilds show.
  signInOnThePage(find<QQuickItem>("loginScreen"), QStringLiteral("robin@example.org"));
  waitForLoadedSession();
  EXPECT_NE(std::find(phases.begin(), phases.end(), Phase::gatewayConn), phases.end());
  EXPECT_EQ(screen(), "mainContent");
  EXPECT_FALSE(app->state.attemptLogin());
  ASSERT_EQ(identifiedWith().size(), 1u);
  const std::string firstToken = identifiedWith().front();
  EXPECT_EQ(service.model().accountOf(firstToken), first);
  EXPECT_EQ(rail(), demoRail);
  EXPECT_EQ(test::idsOf(app->accountSwitcher.accounts()), std::vector<std::string>{first});
  EXPECT_EQ(keyringTokens(), (std::map<std::string, std::string>{{first, firstToken}}));
  EXPECT_EQ(stored.storedRecordIDs(), std::vector<std::string>{first});
  EXPECT_EQ(stored.activeAccount(), first);
  ASSERT_NE(footer(), nullptr);
  EXPECT_EQ(footer()->property("model").value<CurrentUserFooterViewModel*>()->userID().toStdString(), first);

  // "Add an account" in the switcher opens the login page in a sheet; the second person signs in.
  QQuickItem* switcher = openAccountSwitcher();
  ASSERT_NE(accountsOf(switcher), nullptr);
  EXPECT_EQ(switcherRows(*accountsOf(switcher)), std::vector<std::string>{first + " (current)"});
  auto* addAccount = footer()->findChild<QQuickItem*>(QStringLiteral("addAccount"));
  ASSERT_NE(addAccount, nullptr);
  QMetaObject::invokeMethod(addAccount, "clicked");
  EXPECT_FALSE(footer()->property("switcherPresented").toBool());
  ASSERT_TRUE(footer()->property("loginPresented").toBool());
  QQuickItem* sheetLogin = nullptr;
  ASSERT_TRUE(waitUntil([&] { return (sheetLogin = footer()->findChild<QQuickItem*>(QStringLiteral("addAccountLogin"))); }));
  // The first account's channel, open until the second account signs in: none of hers.
  ASSERT_TRUE(app->state.serverCtx()->channel().has_value());
  const std::string firstsChannel = app->state.serverCtx()->channel()->id;
  const auto historyFetchesOf = [&](const std::string& channel) {
    const QByteArray path = QByteArray("/api/v9/channels/") + channel.c_str() + "/messages";
    return std::count_if(service.rest().requests().begin(), service.rest().requests().end(),
                         [&](const auto& request) { return request.method == "GET" && request.path() == path; });
  };
  const auto fetchesBefore = historyFetchesOf(firstsChannel);
  phases.clear();
  signInOnThePage(sheetLogin, QStringLiteral("ada@example.org"));
  waitForLoadedSession();
  EXPECT_FALSE(footer()->property("loginPresented").toBool()) << "signing in closes the sheet";
  // Her session starts from a selection of her own: the first account's channel is neither shown
  // nor fetched with her token.
  const auto& shownChannel = app->state.serverCtx()->channel();
  EXPECT_TRUE(!shownChannel || shownChannel->id != firstsChannel) << "the first account's channel stays open";
  EXPECT_EQ(historyFetchesOf(firstsChannel), fetchesBefore) << "the first account's channel fetched for the second";
  EXPECT_TRUE(phasesBeganAfresh());
  ASSERT_EQ(identifiedWith().size(), 2u);
  const std::string secondToken = identifiedWith().back();
  EXPECT_NE(secondToken, firstToken);
  EXPECT_EQ(service.model().accountOf(secondToken), ada);
  EXPECT_EQ(rail(), adasRail);
  EXPECT_EQ(test::idsOf(app->accountSwitcher.accounts()), (std::vector<std::string>{ada, first}));
  EXPECT_EQ(keyringTokens(), (std::map<std::string, std::string>{{first, firstToken}, {ada, secondToken}}));
  EXPECT_EQ(stored.storedRecordIDs(), (std::vector<std::string>{ada, first}));
  EXPECT_EQ(stored.activeAccount(), ada);
  EXPECT_EQ(footer()->property("model").value<CurrentUserFooterViewModel*>()->userID(), ada);

  // "Switch" on the first account's row: its own token identifies, its guilds come back, and both
  // accounts stay stored.
  switcher = openAccountSwitcher();
  ASSERT_NE(accountsOf(switcher), nullptr);
  EXPECT_EQ(switcherRows(*accountsOf(switcher)), (std::vector<std::string>{ada + std::string(" (current)"), first}));
  // The other account's row, the one that offers "Switch" (rows are the list's delegates, visual
  // children only).
  QQuickItem* switchButton = nullptr;
  ASSERT_TRUE(waitUntil([&] {
    for (auto* button : test::itemsNamed(switcher, QStringLiteral("switchAccount")))
      if (button->isVisible()) switchButton = button;
    return switchButton != nullptr;
  })) << "no row offers to switch";
  phases.clear();
  QMetaObject::invokeMethod(switchButton, "clicked");
  EXPECT_FALSE(footer()->property("switcherPresented").toBool()) << "switching closes the sheet";
  waitForLoadedSession();
  EXPECT_EQ(identifiedWith(), (std::vector<std::string>{firstToken, secondToken, firstToken}));
  EXPECT_EQ(rail(), demoRail);
  EXPECT_TRUE(phasesBeganAfresh());
  EXPECT_EQ(std::count(phases.begin(), phases.end(), Phase::gatewayConn), 1);
  EXPECT_EQ(test::idsOf(app->accountSwitcher.accounts()), (std::vector<std::string>{first, ada}));
  EXPECT_EQ(keyringTokens(), (std::map<std::string, std::string>{{first, firstToken}, {ada, secondToken}}));
  EXPECT_EQ(stored.activeAccount(), first);
  EXPECT_EQ(footer()->property("model").value<CurrentUserFooterViewModel*>()->userID().toStdString(), first);
}

// A sign-in page that keeps handing out a token the service refuses: one attempt, then the login
// screen says the sign-in was refused and leaves its page alone until asked; asked, the page hands
// the same token out again, and it is not tried a second time.
TEST_F(AccountWalk, APageThatKeepsHandingOutARefusedTokenLeadsToExactlyOneAttempt) {
  const std::string refused = "refused-page-token-Xq81";
  service.model().revokeToken(refused);
  service.rest().setLoginPageStart(fakeservice::RestServer::LoginPageStart::storesFixedToken, refused);
  launch();
  ASSERT_TRUE(waitUntil([&] { return app->state.attemptLogin(); }));

  ASSERT_TRUE(waitUntil([&] { return !identifiedWith().empty(); }, 60s)) << "the page's token was not tried";
  ASSERT_TRUE(waitUntil([&] { return app->state.attemptLogin() && loginScreen() && loginScreen()->refused(); }, kReconnectWait))
      << "the refusal does not end at the login screen";
  settle();
  LoginViewModel* login = loginScreen();
  EXPECT_EQ(identifiedWith(), std::vector<std::string>{refused});
  EXPECT_TRUE(login->pageHeld()) << "the page does not load again by itself";
  auto* screenItem = loginScreenItem();
  EXPECT_TRUE(shownIn(screenItem, "loadingCover"));
  EXPECT_EQ(textOf(screenItem, "coverText"), refusalText());
  EXPECT_TRUE(shownIn(screenItem, "retryLogin"));
  waitUntil([] { return false; }, 500ms);
  EXPECT_EQ(loginPageLoads(), 1u);

  int written = 0;
  QObject::connect(login->loginWVModel(), &WebViewModel::tokenWritten, [&] { ++written; });
  login->retry();
  ASSERT_TRUE(waitUntil([&] { return written > 0; }, 60s)) << "the page asked for again did not load";
  waitUntil([] { return false; }, 500ms);
  settle();
  EXPECT_EQ(loginPageLoads(), 2u);
  EXPECT_EQ(identifiedWith(), std::vector<std::string>{refused}) << "a refused token is tried once";
  EXPECT_EQ(screen(), "loginScreen");
  EXPECT_TRUE(login->refused());
  EXPECT_FALSE(app->accountSwitcher.pendingToken().has_value());
  EXPECT_TRUE(app->accountSwitcher.accounts().empty());
}

// A typed token the service refuses brings the token form back with the refusal; the same token
// again is not tried, another one signs in.
TEST_F(AccountWalk, ATypedTokenTheServiceRefusesEndsOnTheTokenFormWithTheRefusal) {
  const std::string refused = "refused-typed-token-7Pz";
  service.model().revokeToken(refused);
  launch();
  ASSERT_TRUE(waitUntil([&] { return loginScreen() != nullptr; }));
  typeToken(*loginScreen(), QString::fromStdString(refused));
  ASSERT_TRUE(waitUntil([&] { return app->state.attemptLogin() && loginScreen() && loginScreen()->refused(); }, kReconnectWait));
  settle();
  LoginViewModel* login = loginScreen();
  EXPECT_TRUE(login->tokenView()) << "back on the form the token was typed in";
  auto* screenItem = loginScreenItem();
  EXPECT_TRUE(shownIn(screenItem, "tokenRefused"));
  EXPECT_EQ(textOf(screenItem, "tokenRefused"), refusalText());

  login->login(QString::fromStdString(refused));
  waitUntil([] { return false; }, 300ms);
  EXPECT_EQ(identifiedWith(), std::vector<std::string>{refused});
  EXPECT_TRUE(login->refused());

  phases.clear();
  login->login(QStringLiteral("a-token-that-works-9Kd"));
  waitForLoadedSession();
  EXPECT_EQ(identifiedWith(), (std::vector<std::string>{refused, "a-token-that-works-9Kd"}));
  EXPECT_EQ(test::idsOf(app->accountSwitcher.accounts()), std::vector<std::string>{demoUser()});
}

// Adding an account whose token the service refuses: the session goes back to the signed-in account,
// whose add-account sheet comes back saying so, and the stored accounts stay as they were.
TEST_F(AccountWalk, ARefusedTokenWhileAddingAnAccountIsToldOnTheSheetAndTheStoredAccountsStay) {
  const std::string first = demoUser();
  const std::string refused = "refused-added-token-2Wm";
  service.model().revokeToken(refused);
  storeAccounts({first}, first);
  launch();
  ASSERT_TRUE(waitForContent());
  waitForLoadedSession();

  ASSERT_NE(openAccountSwitcher(), nullptr);
  auto* addAccount = footer()->findChild<QQuickItem*>(QStringLiteral("addAccount"));
  ASSERT_NE(addAccount, nullptr);
  QMetaObject::invokeMethod(addAccount, "clicked");
  QQuickItem* sheetLogin = nullptr;
  ASSERT_TRUE(waitUntil([&] { return (sheetLogin = footer()->findChild<QQuickItem*>(QStringLiteral("addAccountLogin"))); }));
  phases.clear();
  typeToken(*sheetLogin->property("model").value<LoginViewModel*>(), QString::fromStdString(refused));

  ASSERT_TRUE(waitUntil([&] { return identifiedWith().size() == 3; }, kReconnectWait)) << "no return to the stored account";
  EXPECT_EQ(identifiedWith(), (std::vector<std::string>{"token-" + first, refused, "token-" + first}));
  waitForLoadedSession();
  ASSERT_TRUE(waitUntil([&] { return footer() && footer()->property("loginPresented").toBool(); }))
      << "the add-account sheet did not come back";
  ASSERT_TRUE(waitUntil([&] { return (sheetLogin = footer()->findChild<QQuickItem*>(QStringLiteral("addAccountLogin"))); }));
  auto* sheetModel = sheetLogin->property("model").value<LoginViewModel*>();
  EXPECT_TRUE(sheetModel->refused());
  EXPECT_TRUE(sheetModel->tokenView());
  EXPECT_EQ(textOf(sheetLogin, "tokenRefused"), refusalText());
  EXPECT_FALSE(app->state.attemptLogin());
  EXPECT_EQ(test::idsOf(app->accountSwitcher.accounts()), std::vector<std::string>{first});
  EXPECT_EQ(keyringTokens(), (std::map<std::string, std::string>{{first, "token-" + first}}));
  EXPECT_EQ(stored.activeAccount(), first);
}

// Logging out the signed-in account from its row while another is stored: the service ends the
// logged-out token's session (4004), which must not count against the account taking over; that one
// stays stored, signs in and loads.
TEST_F(AccountWalk, LoggingOutTheSignedInAccountHandsOverToTheOtherStoredOne) {
  const std::string first = demoUser();
  const std::string firstToken = "token-" + first;
  stored.storeRecords({test::AccountStoreFixture::record(ada), test::AccountStoreFixture::record(first)});
  stored.storeTokens({{ada, "ada.quill.demo"}, {first, firstToken}});
  stored.preferences.setValue(AccountSwitcher::ACTIVE_KEY, QString::fromLatin1(ada));
  launch();
  waitForLoadedSession();
  ASSERT_EQ(identifiedWith(), std::vector<std::string>{"ada.quill.demo"});
  QQuickItem* switcher = openAccountSwitcher();
  ASSERT_NE(accountsOf(switcher), nullptr);

  phases.clear();
  accountsOf(switcher)->logOut(QString::fromLatin1(ada));
  ASSERT_TRUE(waitUntil([&] { return !service.model().acceptsToken("ada.quill.demo"); })) << "not logged out";
  waitForLoadedSession();
  EXPECT_EQ(identifiedWith(), (std::vector<std::string>{"ada.quill.demo", firstToken}));
  EXPECT_FALSE(app->state.attemptLogin());
  EXPECT_EQ(screen(), "mainContent");
  EXPECT_EQ(rail(), demoRail);
  EXPECT_EQ(test::idsOf(app->accountSwitcher.accounts()), std::vector<std::string>{first});
  EXPECT_EQ(keyringTokens(), (std::map<std::string, std::string>{{first, firstToken}}));
  EXPECT_EQ(stored.storedRecordIDs(), std::vector<std::string>{first});
  EXPECT_EQ(stored.activeAccount(), first);
}

// "Stuck? Log out" while the first page never comes: the account is logged out as from its row (its
// token ends at the service and leaves the keyring, its record goes), the phase and the selection
// start again, and a new sign-in runs every reaction of its READY without the old session's channel.
TEST_F(AccountWalk, TheEmergencyLogOutLogsTheAccountOutAndTheNextSignInStartsAfresh) {
  const std::string first = demoUser();
  const std::string firstToken = "token-" + first;
  storeAccounts({first}, first);
  // The history never answers: the start-up hangs after READY.
  service.rest().script("GET", QStringLiteral("channels/*/messages"),
                        fakeservice::HttpReply::failing(fakeservice::HttpReply::Delivery::stalled));
  launch();
  ASSERT_TRUE(waitForContent());
  ASSERT_TRUE(waitForReady());
  ASSERT_TRUE(waitUntil([&] { return !app->state.serverCtx()->channelID().isEmpty(); }, kReconnectWait));
  settle();
  ASSERT_EQ(app->state.loadingState(), Phase::gatewayConn) << "stuck before the first page";
  const QString previousChannel = app->state.serverCtx()->channelID();
  ASSERT_FALSE(app->state.selectedGuildID().isEmpty());

  auto* overlay = find<QQuickItem>("loadingView");
  ASSERT_NE(overlay, nullptr);
  overlay->property("model").value<LoadingViewModel*>()->logOut();
  EXPECT_TRUE(app->state.attemptLogin());
  EXPECT_EQ(app->state.loadingState(), Phase::initial);
  EXPECT_TRUE(app->state.selectedGuildID().isEmpty());
  EXPECT_TRUE(app->state.serverCtx()->channelID().isEmpty());
  EXPECT_TRUE(app->accountSwitcher.accounts().empty());
  EXPECT_EQ(keyringTokens(), (std::map<std::string, std::string>{}));
  EXPECT_TRUE(stored.storedRecordIDs().empty());
  EXPECT_EQ(stored.activeAccount(), std::nullopt);
  ASSERT_TRUE(waitUntil([&] { return !service.model().acceptsToken(firstToken); })) << "the token was not logged out";

  service.rest().clearScripts();
  service.rest().clearRequests();
  settle();
  ASSERT_NE(loginScreen(), nullptr);
  phases.clear();
  typeToken(*loginScreen(), QStringLiteral("ada.quill.demo"));
  waitForLoadedSession();
  EXPECT_EQ(readyReactions(), 1);
  EXPECT_EQ(rail(), adasRail);
  for (const auto& request : service.rest().requests())
    EXPECT_FALSE(request.decodedApiPath().contains(previousChannel)) << request.target.toStdString();
  EXPECT_EQ(test::idsOf(app->accountSwitcher.accounts()), std::vector<std::string>{ada});
  EXPECT_EQ(keyringTokens(), (std::map<std::string, std::string>{{ada, "ada.quill.demo"}}));
}

// While a modal sheet is up, the window beneath takes no click or key: a right-click on an account
// row opens that row's menu only, not the menu of the message beneath, and typing reaches no field
// beneath. Once it closes, the same right-click reaches the message.
TEST_F(AccountWalk, AModalSheetTakesEveryClickAndKeyFromTheWindowBeneath) {
  const std::string first = demoUser();
  storeAccounts({first}, first);
  // The developers' general channel, whose history fills the window beneath the sheet.
  stored.preferences.setValue(QStringLiteral("lastSelectedGuild"), QStringLiteral("838746714931331081"));
  stored.preferences.setValue(QStringLiteral("lastCh.838746714931331081"), QStringLiteral("838747973222531086"));
  // Not a first run: no welcome sheet of its own over the window.
  stored.preferences.setValue(QStringLiteral("local.seenOnboarding"), true);
  launch();
  ASSERT_TRUE(waitForContent());
  waitForLoadedSession();
  // Keys and the sheets' shortcuts go to the active window, as they do on a desktop.
  window->requestActivate();
  ASSERT_TRUE(waitUntil([&] { return window->isActive(); }));
  auto* composer = find<QQuickItem>("composerText");
  ASSERT_NE(composer, nullptr);
  composer->forceActiveFocus();

  QQuickItem* switcher = openAccountSwitcher();
  ASSERT_NE(switcher, nullptr);
  settle();
  auto* screenItem = find<QQuickItem>("screen");
  EXPECT_FALSE(screenItem->isEnabled());
  const auto rows = test::itemsNamed(switcher, QStringLiteral("activeAccount"));
  ASSERT_FALSE(rows.isEmpty());
  const QPointF point = rows.front()->mapToScene(QPointF(rows.front()->width() / 2, rows.front()->height() / 2));
  // The message of the history under that point.
  QQuickItem* message = nullptr;
  for (QQuickItem* item : test::itemsOfType(window->contentItem(), "MessageView"))
    if (item->isVisible() && item->mapRectToScene(item->boundingRect()).contains(point)) message = item;
  ASSERT_NE(message, nullptr) << "no message beneath the sheet's row";

  QTest::mouseClick(window.get(), Qt::RightButton, Qt::NoModifier, point.toPoint());
  settle();
  EXPECT_TRUE(footer()->property("switcherPresented").toBool());
  EXPECT_EQ(message->property("menu").value<QObject*>(), nullptr) << "the message beneath opened its menu";
  // The sheet's own button closes it; opened again, it has the keyboard: typed keys do not reach the
  // field beneath it, and Escape closes it.
  const auto close = test::itemsNamed(switcher, QStringLiteral("switcherClose"));
  ASSERT_FALSE(close.isEmpty());
  QMetaObject::invokeMethod(close.front(), "clicked");
  ASSERT_TRUE(waitUntil([&] { return screenItem->isEnabled(); }));
  ASSERT_NE(openAccountSwitcher(), nullptr);
  settle();
  EXPECT_FALSE(screenItem->isEnabled());
  for (const Qt::Key key : {Qt::Key_X, Qt::Key_Y, Qt::Key_Z}) QTest::keyClick(window.get(), key);
  settle();
  EXPECT_EQ(composer->property("text").toString(), QString());
  QTest::keyClick(window.get(), Qt::Key_Escape);
  settle();
  EXPECT_FALSE(footer()->property("switcherPresented").toBool());
  ASSERT_TRUE(waitUntil([&] { return screenItem->isEnabled(); }));
  QTest::mouseClick(window.get(), Qt::RightButton, Qt::NoModifier, point.toPoint());
  EXPECT_TRUE(waitUntil([&] { return message->property("menu").value<QObject*>() != nullptr; }))
      << "the test's right-click does not reach the message at all";
}

}  // namespace
}  // namespace tarnwick
