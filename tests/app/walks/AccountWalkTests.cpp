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

#include <boost/json.hpp>
#include <gtest/gtest.h>

#include "app/accounts/AccountListModel.h"
#include "app/accounts/CurrentUserFooterModel.h"
#include "app/accounts/LoginViewModel.h"
#include "app/accounts/WebViewModel.h"
#include "tests/app/walks/AppWalk.h"
#include "tests/support/CapturedLog.h"
#include "tests/support/EventLoop.h"
#include "tests/support/VisualItems.h"

namespace tarnwick {
namespace {

using namespace std::chrono_literals;
using test::waitUntil;
namespace json = boost::json;

// The demo world's rail below Home: the developers' guild, then the folder "Hobbies".
const std::vector<std::string> demoRail{"guild 838746714931331081 Tarnwick Developers",
                                        "folder Hobbies [734379009638531093 1025738853580931099]"};
constexpr const char* boardGames = "1025738853580931099";

// A second person the double signs in while it holds them: an account of its own that is a member of
// the board-game guild only and has never stored settings. The double serves one account at a time,
// so the walk hands it the account that is about to sign in (`exchange` swaps the two accounts).
class SecondAccount {
 public:
  static constexpr const char* id = "990417263518400512";

  explicit SecondAccount(fakeservice::ServiceModel& world) : world_(world) {
    user_ = world.currentUser();
    user_["id"] = id;
    user_["username"] = "ada.quill";
    user_["global_name"] = "Ada Quill";
    user_["email"] = "ada@example.org";
    for (const auto& guild : world.guilds()) {
      if (guild.id() != boardGames) continue;
      guilds_.push_back(guild);
      json::object member = *guild.member(world.currentUserID());
      member["user_id"] = id;
      guilds_.back().members.push_back(std::move(member));
    }
  }
  void exchange() {
    std::swap(world_.currentUser(), user_);
    std::swap(world_.guilds(), guilds_);
    std::swap(world_.settings(), settings_);
  }

 private:
  fakeservice::ServiceModel& world_;
  json::object user_;
  std::vector<fakeservice::Guild> guilds_;
  std::map<int, std::string> settings_;
};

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
  static std::string tokenFor(const std::string& email) { return "local." + email; }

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

  void TearDown() override {
    const auto noTokenIn = [&](const std::string& token) {
      EXPECT_FALSE(log.contains(token)) << "a log line holds " << token;
      EXPECT_FALSE(qtMessages.contains(QString::fromStdString(token))) << "a Qt message holds " << token;
    };
    for (const std::string& token : walkTokens) noTokenIn(token);
    EXPECT_FALSE(log.text().empty());
    test::AppWalk::TearDown();
  }

  test::CapturedLog log{ambrell::Logger::Level::trace};
  test::CapturedQtMessages qtMessages;
  std::vector<std::string> walkTokens;
};

TEST_F(AccountWalk, SignInOnTheLoginPageThenAddASecondAccountAndSwitchBack) {
  const std::string first = demoUser();
  const std::string firstToken = tokenFor("robin@example.org");
  const std::string secondToken = tokenFor("ada@example.org");
  walkTokens = {firstToken, secondToken};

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
  EXPECT_EQ(identifiedWith(), std::vector<std::string>{firstToken});
  EXPECT_EQ(rail(), demoRail);
  EXPECT_EQ(test::idsOf(app->accountSwitcher.accounts()), std::vector<std::string>{first});
  EXPECT_EQ(keyringTokens(), (std::map<std::string, std::string>{{first, firstToken}}));
  EXPECT_EQ(stored.storedRecordIDs(), std::vector<std::string>{first});
  EXPECT_EQ(stored.activeAccount(), first);
  ASSERT_NE(footer(), nullptr);
  EXPECT_EQ(footer()->property("model").value<CurrentUserFooterModel*>()->userID().toStdString(), first);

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
  SecondAccount second(service.model());
  second.exchange();
  phases.clear();
  signInOnThePage(sheetLogin, QStringLiteral("ada@example.org"));
  waitForLoadedSession();
  EXPECT_FALSE(footer()->property("loginPresented").toBool()) << "signing in closes the sheet";
  EXPECT_TRUE(phasesBeganAfresh());
  EXPECT_EQ(identifiedWith(), (std::vector<std::string>{firstToken, secondToken}));
  EXPECT_EQ(rail(), std::vector<std::string>{std::string("guild ") + boardGames + " Board Game Night"});
  EXPECT_EQ(test::idsOf(app->accountSwitcher.accounts()), (std::vector<std::string>{SecondAccount::id, first}));
  EXPECT_EQ(keyringTokens(), (std::map<std::string, std::string>{{first, firstToken}, {SecondAccount::id, secondToken}}));
  EXPECT_EQ(stored.storedRecordIDs(), (std::vector<std::string>{SecondAccount::id, first}));
  EXPECT_EQ(stored.activeAccount(), SecondAccount::id);
  EXPECT_EQ(footer()->property("model").value<CurrentUserFooterModel*>()->userID(), SecondAccount::id);

  // "Switch" on the first account's row: its own token identifies, its guilds come back, and both
  // accounts stay stored.
  switcher = openAccountSwitcher();
  ASSERT_NE(accountsOf(switcher), nullptr);
  EXPECT_EQ(switcherRows(*accountsOf(switcher)), (std::vector<std::string>{SecondAccount::id + std::string(" (current)"), first}));
  // The other account's row, the one that offers "Switch" (rows are the list's delegates, visual
  // children only).
  QQuickItem* switchButton = nullptr;
  ASSERT_TRUE(waitUntil([&] {
    for (auto* button : test::itemsNamed(switcher, QStringLiteral("switchAccount")))
      if (button->isVisible()) switchButton = button;
    return switchButton != nullptr;
  })) << "no row offers to switch";
  second.exchange();
  phases.clear();
  QMetaObject::invokeMethod(switchButton, "clicked");
  EXPECT_FALSE(footer()->property("switcherPresented").toBool()) << "switching closes the sheet";
  waitForLoadedSession();
  EXPECT_EQ(identifiedWith(), (std::vector<std::string>{firstToken, secondToken, firstToken}));
  EXPECT_EQ(rail(), demoRail);
  EXPECT_TRUE(phasesBeganAfresh());
  EXPECT_EQ(std::count(phases.begin(), phases.end(), Phase::gatewayConn), 1);
  EXPECT_EQ(test::idsOf(app->accountSwitcher.accounts()), (std::vector<std::string>{first, SecondAccount::id}));
  EXPECT_EQ(keyringTokens(), (std::map<std::string, std::string>{{first, firstToken}, {SecondAccount::id, secondToken}}));
  EXPECT_EQ(stored.activeAccount(), first);
  EXPECT_EQ(footer()->property("model").value<CurrentUserFooterModel*>()->userID().toStdString(), first);
}

}  // namespace
}  // namespace tarnwick
