/*
 * Runs the settings view as a QML scene against a local service double and checks both what the
 * window shows and what the shared objects hold afterwards. The fixture starts the service, points
 * the configuration at it and then builds the scene; a test signs in, selects pages through the
 * sidebar's model, finds controls by object name and triggers them by invoking their methods and
 * signals. Events are drained after such actions so that bindings and queued work settle before
 * anything is read. The settings content is there just while the session holds an account, so its
 * lookups come after signIn().
 */
#include <QColor>
#include <QQuickItem>

#include <gtest/gtest.h>

#include "AmbrellCore/gateway/QWebSocketTransport.h"
#include "tests/fakeservice/FakeService.h"
#include "tests/app/settings/SceneSearch.h"
#include "tests/support/AppQuickScene.h"
#include "tests/support/ConfigOverride.h"
#include "tests/support/EventLoop.h"

namespace tarnwick {
namespace {

// The settings window's content over the application's shared objects, its session signed in to the
// service double on demand.
class SettingsWindow : public ::testing::Test {
 protected:
  // The order matters: the service has to be running before its addresses are read, and the
  // configuration has to be in place before the scene, which supplies the shared services, is
  // built. If the service does not start, the ASSERT ends the set-up and the test body does not
  // run.
  void SetUp() override {
    ASSERT_TRUE(service.start()) << service.errorString().toStdString();
    config.emplace([&](ambrell::AmbrellConfig& c) {
      c.gatewayEndpoint = service.gatewayURL().toString().toStdString();
      c.baseURL = service.baseURL();
      c.cdnURL = service.baseURL().toString().toStdString() + "cdn/";
    });
    scene = std::make_unique<test::AppQuickScene>("import Tarnwick\nSettingsView {}", QSize(760, 560));
  }

  // Waits until the cache holds the user, then drains the events so that the window has reacted by
  // the time the caller looks. Changes to the double's user have to be made before this call for
  // the window to show them.
  void signIn() {
    services().gateway.connect(ambrell::Secret("settings-window-token"));
    ASSERT_TRUE(test::waitUntil([&] { return services().gateway.cache().user.has_value(); })) << "no READY";
    test::drainEvents();
  }

  test::AppTestServices& services() { return scene->services(); }
  QObject* find(const QString& name) const { return test::objectNamed(scene->root(), name); }
  QQuickItem* item(const QString& name) const { return qobject_cast<QQuickItem*>(find(name)); }
  // Reads the item property, which is null without a signed-in session. pages() and select()
  // dereference the result, so they may be used after signIn() but not before.
  QObject* modern() const { return find(QStringLiteral("modernSettings"))->property("item").value<QObject*>(); }
  QObject* pages() const { return modern()->property("pages").value<QObject*>(); }
  // Takes a page's raw value, not its shown title. The call is resolved by name and argument type
  // at run time, so renaming the model's method breaks this without a compile error.
  void select(const char* page) const {
    QMetaObject::invokeMethod(pages(), "select", Q_ARG(QString, QString::fromUtf8(page)));
    test::drainEvents();
  }
  // Invokes the signal directly instead of sending a mouse event, so the control's position,
  // visibility and enabled state play no part.
  static void click(QObject* control) {
    ASSERT_NE(control, nullptr);
    QMetaObject::invokeMethod(control, "clicked");
    test::drainEvents();
  }
  // Flips a switch or check box the way a user does: its value, then its `toggled`.
  static void flip(QObject* control) {
    ASSERT_NE(control, nullptr);
    // In Qt Quick Controls toggle() changes the checked state without emitting toggled, which is
    // kept for changes made by the user. Handlers attached to toggled would not run without the
    // second call.
    QMetaObject::invokeMethod(control, "toggle");
    QMetaObject::invokeMethod(control, "toggled");
    test::drainEvents();
  }
  // A depth of 1 is the selected page alone, and 2 means that a sub-page has been pushed on top of
  // it.
  int depth() const { return find(QStringLiteral("settingsDetailStack"))->property("depth").toInt(); }

  // Members are destroyed in reverse order, so the scene goes first, while the configuration and
  // the service it talks to still exist.
  fakeservice::FakeService service;
  std::optional<test::ConfigOverride> config;
  std::unique_ptr<test::AppQuickScene> scene;
};

TEST_F(SettingsWindow, ShowsTheNoticeUntilTheSessionHoldsTheAccountAndAgainAfterItIsGone) {
  EXPECT_TRUE(item(QStringLiteral("noGatewayView"))->isVisible());
  EXPECT_EQ(modern(), nullptr);
  EXPECT_EQ(scene->root()->property("title").toString(), QString());

  signIn();
  ASSERT_NE(modern(), nullptr);
  EXPECT_FALSE(item(QStringLiteral("noGatewayView"))->isVisible());
  EXPECT_EQ(scene->root()->property("title").toString(), "My Account");
  const auto username = QString::fromStdString(services().gateway.cache().user->username);
  EXPECT_EQ(find(QStringLiteral("accountRowName"))->property("text").toString(), username);
  EXPECT_EQ(find(QStringLiteral("accountCardName"))->property("text").toString(), username);
  // The demo account has no phone number: the card has no line for one.
  ASSERT_FALSE(services().gateway.cache().user->phone.has_value());
  EXPECT_FALSE(item(QStringLiteral("accountCardPhone"))->isVisible());

  services().gateway.disconnect();
  test::drainEvents();
  // After the disconnect the content is gone, not merely hidden behind the notice.
  EXPECT_EQ(modern(), nullptr);
  EXPECT_TRUE(item(QStringLiteral("noGatewayView"))->isVisible());
}

TEST_F(SettingsWindow, TheSearchHidesRowsAndAPageWithoutAViewSaysSo) {
  signIn();
  auto* search = find(QStringLiteral("settingsSearch"));
  // Setting the property stands in for typing. Rows that the filter hides still exist as items, so
  // the checks ask for their visibility and not whether they can be found.
  search->setProperty("text", "PRIVACY");
  test::drainEvents();
  EXPECT_TRUE(item(QStringLiteral("sidebarRow:Privacy & Safety"))->isVisible());
  EXPECT_FALSE(item(QStringLiteral("sidebarRow:My Account"))->isVisible());
  EXPECT_EQ(pages()->property("shownPageCount").toInt(), 1);
  // The shown titles are searched, not the keys, and a section left empty shows no heading.
  const auto headings = [&] {
    // The headings of hidden sections stay in the scene as well, so they are collected by
    // visibility.
    QStringList shown;
    for (QObject* header : test::objectsNamed(scene->root(), QStringLiteral("sidebarSectionHeader")))
      if (qobject_cast<QQuickItem*>(header)->isVisible()) shown.append(header->property("text").toString());
    return shown;
  };
  EXPECT_EQ(headings(), QStringList{"User Settings"});
  search->setProperty("text", "language");
  test::drainEvents();
  EXPECT_TRUE(item(QStringLiteral("sidebarRow:settings.app.lang"))->isVisible());
  EXPECT_EQ(pages()->property("shownPageCount").toInt(), 1);
  EXPECT_EQ(headings(), QStringList{"App Settings"});
  search->setProperty("text", "set");
  test::drainEvents();
  EXPECT_EQ(pages()->property("shownPageCount").toInt(), 0);
  EXPECT_EQ(headings(), QStringList());
  search->setProperty("text", "");
  test::drainEvents();
  EXPECT_EQ(pages()->property("shownPageCount").toInt(), 20);

  click(find(QStringLiteral("sidebarRow:Nitro")));
  EXPECT_EQ(scene->root()->property("title").toString(), "Nitro");
  EXPECT_EQ(find(QStringLiteral("unimplementedView"))->property("text").toString(), "Unimplemented view: Nitro");
  // The row is selected by its key, but the text has to use the shown title, "Notifications".
  select("settings.app.notifs");
  EXPECT_EQ(find(QStringLiteral("unimplementedView"))->property("text").toString(), "Unimplemented view: Notifications");
}

TEST_F(SettingsWindow, AnActionRowPushesItsPageAndTheBackButtonReturns) {
  signIn();
  EXPECT_EQ(depth(), 1);
  click(find(QStringLiteral("userInfoRow")));
  EXPECT_EQ(depth(), 2);
  // While the sub-page is open the sidebar keeps marking the page it was opened from.
  EXPECT_TRUE(find(QStringLiteral("sidebarRow:My Account"))->property("selected").toBool());
  EXPECT_EQ(find(QStringLiteral("userInfoPage"))->property("text").toString(), "Hello, World!");
  click(find(QStringLiteral("actionRowBack")));
  // Polls the depth, so the test does not depend on the pop finishing within a single round of
  // events.
  ASSERT_TRUE(test::waitUntil([&] { return depth() == 1; }));
  EXPECT_NE(find(QStringLiteral("accountCard")), nullptr);

  // Another page in the sidebar leaves the sub-page.
  click(find(QStringLiteral("paymentRow")));
  EXPECT_EQ(depth(), 2);
  select("About");
  EXPECT_EQ(depth(), 1);
}

TEST_F(SettingsWindow, TheChangePasswordSheetSaysItChangesNothingAndEmptiesItsFieldsWheneverItGoesAway) {
  signIn();
  click(find(QStringLiteral("securityRow")));
  auto* sheet = find(QStringLiteral("changePasswordSheet"));
  ASSERT_NE(sheet, nullptr);
  // Nothing on it looks like a change that succeeded: it says so, and its one button is Close.
  EXPECT_EQ(test::objectNamed(sheet, QStringLiteral("changePasswordDone")), nullptr);
  EXPECT_EQ(test::objectNamed(sheet, QStringLiteral("changePasswordClose"))->property("text").toString(), "Close");
  bool saysSo = false;
  // The sheet may hold several descriptions, and one that begins with this sentence is enough.
  for (QObject* text : test::objectsNamed(sheet, QStringLiteral("dialogDescription")))
    saysSo |= text->property("text").toString().startsWith("Tarnwick cannot change your password");
  EXPECT_TRUE(saysSo);
  const char* const fields[] = {"currentPasswordField", "newPasswordField", "confirmPasswordField"};
  // The inner input has the same object name in all three fields, so the lookup first finds the
  // field and then searches inside it.
  const auto input = [&](const char* field) {
    return test::objectNamed(test::objectNamed(sheet, QString::fromUtf8(field)), QStringLiteral("passwordInput"));
  };
  // Both rounds use the same sheet object, so the check for empty fields at the start of the
  // second round also covers what the first one left behind.
  for (const char* dismissal : {"changePasswordClose", "escape"}) {
    click(find(QStringLiteral("changePasswordButton")));
    ASSERT_TRUE(test::waitUntil([&] { return sheet->property("opened").toBool(); })) << dismissal;
    for (const char* field : fields) {
      EXPECT_EQ(input(field)->property("echoMode").toInt(), 2) << field;  // TextInput.Password
      EXPECT_EQ(input(field)->property("text").toString(), QString()) << field;
      // Each field gets its own text, for example "secret currentPasswordField". The comparison
      // after this loop would fail if the sheet tied its old and its confirmed password to one
      // input, or to none.
      input(field)->setProperty("text", QStringLiteral("secret ") + field);
    }
    EXPECT_NE(sheet->property("oldPw").toString(), sheet->property("confirmNewPw").toString());
    // Escape is represented by calling the sheet's close() directly, so what is tested is that the
    // fields are emptied even when the Close button is not involved.
    if (QString::fromUtf8(dismissal) == "escape") QMetaObject::invokeMethod(sheet, "close");
    else click(test::objectNamed(sheet, QString::fromUtf8(dismissal)));
    // The opening is awaited through opened and the closing through visible: a Qt Quick popup with
    // transitions sets the first when it has finished entering and clears the second when it has
    // finished leaving.
    ASSERT_TRUE(test::waitUntil([&] { return !sheet->property("visible").toBool(); })) << dismissal;
    for (const char* field : fields) EXPECT_EQ(input(field)->property("text").toString(), QString()) << dismissal << field;
  }
}

TEST_F(SettingsWindow, TheTwoFactorHeaderIsGreenWhileItIsOnAndThePhoneLineShowsWhenThereIsOne) {
  // Set on the double before sign-in, because the window takes the account from what the session
  // receives then.
  service.model().currentUser()["mfa_enabled"] = true;
  service.model().currentUser()["phone"] = "+1 555 0100";
  signIn();
  EXPECT_TRUE(item(QStringLiteral("accountCardPhone"))->isVisible());
  EXPECT_EQ(find(QStringLiteral("accountCardPhone"))->property("text").toString(), "+1 555 0100");
  click(find(QStringLiteral("securityRow")));
  auto* header = test::objectNamed(find(QStringLiteral("twoFactorSection")), QStringLiteral("sectionHeader"));
  EXPECT_EQ(header->property("text").toString().toUtf8(), QByteArray("Two-Factor Authentication (Enabled)"));
  // Compared with the palette's own success colour and not with a fixed value, so the test holds
  // for whichever theme is active.
  EXPECT_EQ(header->property("color").value<QColor>(), services().theme.palette()->success);
}

TEST_F(SettingsWindow, TheUpdateButtonFollowsWhetherACheckCanStart) {
  signIn();
  select("About");
  auto* button = find(QStringLiteral("checkForUpdatesButton"));
  ASSERT_NE(button, nullptr);
  // The button is compared with the updater first and with true afterwards; without the second
  // check the two could agree on false and the click below would prove nothing.
  EXPECT_EQ(button->property("enabled").toBool(), services().updater.canCheckForUpdates());
  EXPECT_TRUE(button->property("enabled").toBool());
  // The check runs and the button waits for it: looked at before the event loop turns, since the
  // source refuses the connection and its answer may come in on the loop's next turn.
  QMetaObject::invokeMethod(button, "clicked");
  EXPECT_FALSE(services().updater.canCheckForUpdates());
  EXPECT_FALSE(button->property("enabled").toBool());
  // The refused connection makes this check fail, and a failed check has to release the button
  // just as a finished one would.
  ASSERT_TRUE(test::waitUntil([&] { return services().updater.canCheckForUpdates(); }, std::chrono::seconds(10)));
  EXPECT_TRUE(button->property("enabled").toBool());
  EXPECT_EQ(find(QStringLiteral("aboutAppName"))->property("text").toString(), "Tarnwick");
}

TEST_F(SettingsWindow, TheDiagnosticsPageShowsTheSessionLive) {
  signIn();
  select("Diagnostics");
  auto* table = find(QStringLiteral("debugTable"));
  ASSERT_NE(table, nullptr);
  QString value;
  // Rows are looked up by their label, so the text here has to match the table's exactly. The
  // answer comes back through the return argument.
  QMetaObject::invokeMethod(table, "valueOf", Q_RETURN_ARG(QString, value), Q_ARG(QString, "Gateway session established"));
  EXPECT_EQ(value, "YES");
  // The stage changes while the page is open, and the table is read again without draining events
  // or reopening the page.
  services().state.setLoadingState(UIState::LoadingState::gatewayConn);
  QMetaObject::invokeMethod(table, "valueOf", Q_RETURN_ARG(QString, value), Q_ARG(QString, "Loading stage"));
  EXPECT_EQ(value, "gatewayConn");
  // In this scene a crash request is counted instead of carried out, so the test process survives
  // the click.
  click(find(QStringLiteral("crashButton")));
  EXPECT_EQ(services().crashRequests, 1);
}

TEST_F(SettingsWindow, AppSettingsPagesWriteTheirPreferencesAtOnce) {
  signIn();
  auto& preferences = services().preferences;

  select("settings.app.appearance");
  auto* menu = find(QStringLiteral("themeMenu"));
  EXPECT_EQ(menu->property("currentIndex").toInt(), 2);
  EXPECT_EQ(menu->property("displayText").toString(), "System");
  // Reports the choice of entry 1 as the menu does when a user picks it. The preference and the
  // palette are read straight afterwards, so both have to follow without a turn of the event loop.
  QMetaObject::invokeMethod(menu, "activated", Q_ARG(int, 1));
  EXPECT_EQ(preferences.theme(), "dark");
  EXPECT_TRUE(services().theme.palette()->dark());
  // A stored theme that the menu has no entry for leaves it without a selection (-1), instead of
  // showing another theme as the current one.
  preferences.setTheme(QStringLiteral("sepia"));
  test::drainEvents();
  EXPECT_EQ(menu->property("currentIndex").toInt(), -1);

  select("settings.app.accessibility");
  EXPECT_FALSE(item(QStringLiteral("stickerCaption"))->isVisible());
  // The preference starts out on, so the first flip turns it off, and that is when the caption
  // appears.
  flip(find(QStringLiteral("stickerSwitch")));
  EXPECT_FALSE(preferences.stickerAlwaysAnim());
  EXPECT_TRUE(item(QStringLiteral("stickerCaption"))->isVisible());
  flip(find(QStringLiteral("sendButtonSwitch")));
  EXPECT_TRUE(preferences.showSendBtn());
  EXPECT_EQ(find(QStringLiteral("speechRateSlider"))->property("value").toDouble(), 0.5);
  click(find(QStringLiteral("speechPreviewButton")));
  // Just the last recorded call is compared, because the preview may set a locale or a rate before
  // it speaks.
  EXPECT_EQ(services().speech.calls.last(), "say This is what text-to-speech sounds like at the current speed");

  select("Privacy & Safety");
  auto* nsfw = find(QStringLiteral("nsfwSwitch"));
  EXPECT_TRUE(nsfw->property("checked").toBool());
  flip(nsfw);
  EXPECT_FALSE(preferences.nsfwShown());
}

TEST_F(SettingsWindow, TheAnalyticsSwitchLocksAfterOneChangeUntilThePageIsOpenedAgain) {
  signIn();
  select("settings.app.advanced");
  auto* toggle = find(QStringLiteral("analyticsToggle"));
  EXPECT_TRUE(toggle->property("checked").toBool());
  EXPECT_TRUE(toggle->property("enabled").toBool());
  // Events may have been recorded before the flip, so the test counts from here and expects
  // exactly one more. Switching analytics off is itself still recorded as that event.
  const std::size_t before = services().analyticsClient.events().size();
  flip(toggle);
  EXPECT_FALSE(services().preferences.analyticsEnabled());
  EXPECT_FALSE(toggle->property("enabled").toBool());
  const auto events = services().analyticsClient.events();
  ASSERT_EQ(events.size(), before + 1);
  EXPECT_EQ(events.back().name, "analytics_disabled");
  EXPECT_EQ(services().analyticsClient.enabledCalls().back(), false);

  // The lock belongs to the open page and is not stored: visiting another page and coming back
  // lifts it. The switch is looked up again because the old pointer may belong to a page that no
  // longer exists.
  select("About");
  select("settings.app.advanced");
  EXPECT_TRUE(find(QStringLiteral("analyticsToggle"))->property("enabled").toBool());
}

TEST_F(SettingsWindow, TheProfilePageStartsFromTheAccountsBioAndKeepsWhatIsTyped) {
  service.model().currentUser()["bio"] = "Stored bio";
  signIn();
  select("User Profile");
  auto* editor = find(QStringLiteral("aboutEditor"));
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->property("text").toString(), "Stored bio");
  EXPECT_FALSE(item(QStringLiteral("aboutPlaceholder"))->isVisible());
  // An empty editor shows the placeholder; it does not fall back to the stored bio.
  editor->setProperty("text", "");
  EXPECT_TRUE(item(QStringLiteral("aboutPlaceholder"))->isVisible());
  // Typing has to stay in the editor: no request goes out and no preference is written. The count
  // is taken after sign-in, so requests made until then do not matter.
  const std::size_t requests = service.rest().requests().size();
  editor->setProperty("text", "Typed here");
  test::drainEvents();
  EXPECT_EQ(service.rest().requests().size(), requests);
  EXPECT_FALSE(services().preferences.contains(QStringLiteral("bio")));
}

}  // namespace
}  // namespace tarnwick
