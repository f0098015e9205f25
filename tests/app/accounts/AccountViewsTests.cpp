// The account views in QML: the current user's footer over a session signed in to the service
// double, the custom status dialog, the switcher sheet and the Activity settings page.
#include <QQuickItem>
#include <QTest>

#include <gtest/gtest.h>

#include "app/accounts/AccountServices.h"
#include "app/accounts/CurrentUserFooterViewModel.h"
#include "tests/app/shell/ServiceDoubleInUse.h"
#include "tests/fakeservice/gateway/Opcodes.h"
#include "tests/fakeservice/FakeService.h"
#include "tests/support/AppQuickScene.h"
#include "tests/support/ConfigOverride.h"

namespace tarnwick {
namespace {

// The name follows the type, so callers choose just type and text. A nullopt state makes an
// activity without text, which the footer has to tell apart from having no activity.
ambrell::Activity activity(ambrell::ActivityType type, std::optional<std::string> state) {
  ambrell::Activity made;
  made.name = type == ambrell::ActivityType::custom ? "Custom Status" : "Chess";
  made.type = type;
  made.state = std::move(state);
  return made;
}

// The service double is a base class so that it is constructed before the scene member and
// destroyed after it: the services in the scene then have the double in place for their whole
// life.
struct FooterScene : test::ServiceDoubleInUse {
  test::AppQuickScene scene{R"(
    import QtQuick
    import Tarnwick
    Item {
      property alias footer: footer
      CurrentUserFooter { id: footer; width: 240; anchors.bottom: parent.bottom }
    })",
                            {700, 560}};

  QQuickItem* footer() const { return scene.root()->property("footer").value<QQuickItem*>(); }
  CurrentUserFooterViewModel* model() const { return footer()->property("model").value<CurrentUserFooterViewModel*>(); }
  // The lookup runs anew on each call because sheet content comes and goes. It gives null while
  // the object does not exist, which the tests poll for; customStatusSheet is asked for as a plain
  // QObject.
  template <class T = QQuickItem>
  T* find(const char* name) const {
    return footer()->findChild<T*>(QString::fromLatin1(name));
  }
  // The token is handed to the REST client and to the gateway separately. Both conditions of the
  // wait matter: the footer needs the user, and a presence update needs the open connection. False
  // means that the wait ran out.
  bool signIn() {
    ambrell::DiscordGateway& gateway = scene.services().gateway;
    scene.services().restAPI.setToken(ambrell::Secret("footer-token"));
    gateway.connect(ambrell::Secret("footer-token"));
    return test::waitUntil([&] { return model()->hasUser() && gateway.connected(); });
  }
  // Needs a finished sign-in, since the user's id comes from the model. It overwrites the id in
  // the entry, so tests can leave it blank; nullopt stands for having no entry.
  void setOwnEntry(std::optional<ambrell::Presence> presence) {
    const std::string id = model()->userID().toStdString();
    if (presence) presence->user_id = id;
    scene.services().gateway.setPresence(id, std::move(presence));
  }
};

TEST(CurrentUserFooter, ShowsTheUserWithTheStatusAndCustomStatusOfTheirEntry) {
  FooterScene world;
  ASSERT_TRUE(world.started);
  EXPECT_FALSE(world.model()->hasUser());
  ASSERT_TRUE(world.signIn());
  // The demo account has a unique name and no discriminator ("0"): no "#0" under it.
  ASSERT_EQ(world.scene.services().gateway.cache().user->discriminator, "0");
  struct Row {
    const char* name;
    std::optional<ambrell::Presence> entry;
    QString status;
    bool custom;
    QString secondLine;
  };
  // A game comes first and two custom statuses follow, so the footer must choose by type and then
  // take the first match: "Out for lunch", not "playing" or "second".
  ambrell::Presence idleWithCustom;
  idleWithCustom.status = ambrell::PresenceStatus::idle;
  idleWithCustom.activities = {activity(ambrell::ActivityType::game, "playing"),
                               activity(ambrell::ActivityType::custom, "Out for lunch"),
                               activity(ambrell::ActivityType::custom, "second")};
  // A custom status without text still counts: hasCustomStatus() is true while the second line
  // stays empty.
  ambrell::Presence customWithoutText;
  customWithoutText.status = ambrell::PresenceStatus::dnd;
  customWithoutText.activities = {activity(ambrell::ActivityType::custom, std::nullopt)};
  ambrell::Presence onlyAGame;
  onlyAGame.status = ambrell::PresenceStatus::online;
  onlyAGame.activities = {activity(ambrell::ActivityType::game, "playing")};
  const Row rows[] = {
      {"no entry", std::nullopt, "offline", false, ""},
      {"the first custom status", idleWithCustom, "idle", true, "Out for lunch"},
      {"a custom status without text", customWithoutText, "dnd", true, ""},
      {"no custom status", onlyAGame, "online", false, ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    world.setOwnEntry(row.entry);
    EXPECT_EQ(world.model()->status(), row.status);
    EXPECT_EQ(world.model()->statusLabel(), "user.presence." + row.status);
    EXPECT_EQ(world.model()->hasCustomStatus(), row.custom);
    EXPECT_EQ(world.find("footerSecondLine")->property("text").toString(), row.secondLine);
  }
  EXPECT_EQ(world.find("footerName")->property("text").toString(), world.model()->username());
}

// presences() is static, so no scene or sign-in is needed. The comparison fixes the order of the
// entries too.
TEST(CurrentUserFooter, TheMenuOffersEveryStatusButOffline) {
  QStringList statuses;
  for (const QVariant& entry : CurrentUserFooterViewModel::presences()) statuses.append(entry.toMap().value("status").toString());
  EXPECT_EQ(statuses, (QStringList{"online", "idle", "dnd", "invisible"}));
}

// While an update waits for the service the presence controls are off; the account button is not.
TEST(CurrentUserFooter, PresenceControlsWaitForTheUpdate) {
  FooterScene world;
  ASSERT_TRUE(world.signIn());
  // Setting the property opens the popover without a click. An item counts as visible just when
  // its parents are shown too, so waiting for the menu means waiting for the popover.
  world.footer()->setProperty("userPopoverPresented", true);
  auto* menu = world.find("presenceMenu");
  auto* customStatus = world.find("customStatusButton");
  auto* switchAccounts = world.find("switchAccounts");
  ASSERT_TRUE(menu && customStatus && switchAccounts);
  ASSERT_TRUE(test::waitUntil([&] { return menu->isVisible(); }));

  // The reply is held back for 400 ms so that the disabled state can be observed. It is scripted
  // before choosePresence(), which sends the request it has to answer.
  fakeservice::HttpReply slow = fakeservice::HttpReply::noContent();
  slow.delay = std::chrono::milliseconds(400);
  world.service.rest().script("PATCH", QStringLiteral("users/@me/settings-proto/1"), slow, 1);
  world.model()->choosePresence(QStringLiteral("dnd"));
  // The menu shows the new choice at once, before the service has answered.
  EXPECT_EQ(menu->property("text").toString(), "Do Not Disturb");
  EXPECT_FALSE(menu->isEnabled());
  EXPECT_FALSE(customStatus->isEnabled());
  EXPECT_TRUE(switchAccounts->isEnabled());
  ASSERT_TRUE(test::waitUntil([&] { return !world.model()->settingPresence(); }));
  EXPECT_TRUE(menu->isEnabled());
  EXPECT_TRUE(customStatus->isEnabled());
}

TEST(CurrentUserFooter, TheUserButtonAndTheAccountButtonReportAndOpen) {
  FooterScene world;
  ASSERT_TRUE(world.signIn());
  auto* userButton = world.find("userButton");
  ASSERT_NE(userButton, nullptr);
  QMetaObject::invokeMethod(userButton, "clicked");
  EXPECT_TRUE(world.footer()->property("userPopoverPresented").toBool());
  auto events = world.scene.services().analyticsClient.events();
  ASSERT_FALSE(events.empty());
  EXPECT_EQ(events.back().name, "open_popout");
  EXPECT_EQ(events.back().properties.at(QStringLiteral("type")), AnalyticsValue(QStringLiteral("User Status Menu")));
  EXPECT_EQ(events.back().properties.at(QStringLiteral("other_user_id")), AnalyticsValue(world.model()->userID()));

  QMetaObject::invokeMethod(world.find("switchAccounts"), "clicked");
  EXPECT_TRUE(world.footer()->property("switcherPresented").toBool());
  // The events were copied into a local, so they have to be fetched again to include the one from
  // the second click.
  events = world.scene.services().analyticsClient.events();
  EXPECT_EQ(events.back().name, "impression_multi_account_switch_landing");
}

// The switcher's content lives only while its sheet is open: "Add an account" still reaches the
// footer, which swaps the switcher for the login sheet.
TEST(CurrentUserFooter, AddingAnAccountInTheSwitcherOpensTheLoginSheet) {
  FooterScene world;
  ASSERT_TRUE(world.signIn());
  world.footer()->setProperty("switcherPresented", true);
  QQuickItem* addAccount = nullptr;
  // The assignment inside the condition keeps the pointer for the click that follows; it is null
  // until the sheet has built its content.
  ASSERT_TRUE(test::waitUntil([&] { return (addAccount = world.find("addAccount")) && addAccount->isVisible(); }));
  QMetaObject::invokeMethod(addAccount, "clicked");
  EXPECT_FALSE(world.footer()->property("switcherPresented").toBool());
  EXPECT_TRUE(world.footer()->property("loginPresented").toBool());
  // The flags have switched by the time the click returns, but the login sheet's content may be
  // created later, hence the wait.
  EXPECT_TRUE(test::waitUntil([&] { return world.find("addAccountLogin") != nullptr; }));
}

// There is no sign-in here: the gear works without a user, and its request arrives as a signal on
// AccountServices, not on the footer.
TEST(CurrentUserFooter, TheGearAsksForTheSettingsWindow) {
  FooterScene world;
  int requests = 0;
  QObject::connect(&world.scene.services().accountServices, &AccountServices::settingsWindowRequested, [&] { ++requests; });
  QMetaObject::invokeMethod(world.find("settingsButton"), "clicked");
  EXPECT_EQ(requests, 1);
}

// The dialog on its own, without footer or service. Its setCustomStatus callback records each text
// instead of sending it; concat() makes a new array, so assigning it updates the saved property
// that the tests read back.
struct DialogScene {
  test::AppQuickScene scene{R"(
    import QtQuick
    import Tarnwick
    CustomStatusDialog {
      property var saved: []
      username: "mira"
      setCustomStatus: (text) => { saved = saved.concat([text]) }
    })",
                            {440, 300}};
  QQuickItem* find(const char* name) const { return scene.find<QQuickItem>(QString::fromLatin1(name)); }
  QStringList saved() const { return scene.root()->property("saved").toStringList(); }
  bool presented() const { return scene.root()->property("presented").toBool(); }
};

TEST(CustomStatusDialog, SaveNeedsACharacterAndSendsTheTextAsTyped) {
  DialogScene dialog;
  EXPECT_EQ(dialog.find("customStatusHeading")->property("text").toString(), "WHAT'S COOKIN', MIRA?");
  auto* save = dialog.find("customStatusSave");
  auto* field = dialog.find("customStatusField");
  EXPECT_FALSE(save->isEnabled());
  // One space is enough to enable "Save", so the text is not trimmed before the check. The next
  // value likewise keeps its one leading and two trailing spaces when it is saved.
  field->setProperty("text", QStringLiteral(" "));
  EXPECT_TRUE(save->isEnabled());
  field->setProperty("text", QStringLiteral(" back soon  "));
  // Return in the field neither saves nor closes.
  field->forceActiveFocus();
  // The key goes to the window, which passes it on to the item with focus, hence the forced focus
  // before it.
  QTest::keyClick(&dialog.scene.window(), Qt::Key_Return);
  EXPECT_TRUE(dialog.presented());
  EXPECT_TRUE(dialog.saved().isEmpty());

  QMetaObject::invokeMethod(save, "clicked");
  EXPECT_EQ(dialog.saved(), QStringList{" back soon  "});
  EXPECT_FALSE(dialog.presented());
}

TEST(CustomStatusDialog, CancelClosesWithoutSaving) {
  DialogScene dialog;
  dialog.find("customStatusField")->setProperty("text", QStringLiteral("typed"));
  QMetaObject::invokeMethod(dialog.find("customStatusCancel"), "clicked");
  EXPECT_FALSE(dialog.presented());
  EXPECT_TRUE(dialog.saved().isEmpty());
}

// Opened again from the footer, the dialog starts empty, and "Save" reaches the presence update.
TEST(CustomStatusDialog, TheFootersDialogStartsEmptyAndSavesThroughTheUpdate) {
  FooterScene world;
  ASSERT_TRUE(world.signIn());
  // Clears the user's entry so that the status is known: without one it is "offline", which is
  // what the frame carries at the end.
  world.setOwnEntry(std::nullopt);
  auto* sheet = world.find<QObject>("customStatusSheet");
  ASSERT_NE(sheet, nullptr);
  // The content is looked up on each call because closing the sheet unloads it and reopening
  // builds it again; a kept pointer would dangle.
  const auto field = [&] {
    auto* content = sheet->property("contentItemLoaded").value<QQuickItem*>();
    return content ? content->findChild<QQuickItem*>(QStringLiteral("customStatusField")) : nullptr;
  };
  world.footer()->setProperty("customStatusPresented", true);
  ASSERT_TRUE(test::waitUntil([&] { return field() != nullptr; }));
  field()->setProperty("text", QStringLiteral("first"));
  world.footer()->setProperty("customStatusPresented", false);
  // The old content must be gone before the sheet is opened again, or the next wait could succeed
  // on the old field, which still holds "first".
  ASSERT_TRUE(test::waitUntil([&] { return field() == nullptr; }));
  world.footer()->setProperty("customStatusPresented", true);
  ASSERT_TRUE(test::waitUntil([&] { return field() != nullptr; }));
  EXPECT_EQ(field()->property("text").toString(), "");

  field()->setProperty("text", QStringLiteral("Back soon"));
  auto* content = sheet->property("contentItemLoaded").value<QQuickItem*>();
  QMetaObject::invokeMethod(content->findChild<QQuickItem*>(QStringLiteral("customStatusSave")), "clicked");
  EXPECT_FALSE(world.footer()->property("customStatusPresented").toBool());
  // The update leaves through the gateway, so the frame that reached the double is checked. The
  // custom status is the last of its activities, hence back().
  const auto* frame = world.service.gateway().waitForFrame(fakeservice::opcode::presenceUpdate);
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->d.at("activities").as_array().back().at("state").as_string(), "Back soon");
  EXPECT_EQ(frame->d.at("status").as_string(), "offline");
}

TEST(AccountSwitcherSheet, AddingAnAccountClosesTheSheetAndAsksForTheLogin) {
  test::AppQuickScene scene(R"(
    import QtQuick
    import Tarnwick
    AccountSwitcherSheet {
      property int addRequests: 0
      onAddAccount: addRequests += 1
    })",
                            {440, 400});
  auto* list = scene.find<QQuickItem>(QStringLiteral("accountList"));
  ASSERT_NE(list, nullptr);
  // There are no accounts in this scene, so the button has to work beside an empty list.
  EXPECT_EQ(list->property("count").toInt(), 0);
  QMetaObject::invokeMethod(scene.find<QQuickItem>(QStringLiteral("addAccount")), "clicked");
  EXPECT_FALSE(scene.root()->property("presented").toBool());
  EXPECT_EQ(scene.root()->property("addRequests").toInt(), 1);
}

TEST(ActivitySettingsView, ItsOneLinkShowsTheFixedSentence) {
  test::AppQuickScene scene("import Tarnwick\nActivitySettingsView {}", {600, 400});
  // The page exists from the start and is merely hidden, so the test checks its visibility and not
  // its existence.
  auto* page = scene.find<QQuickItem>(QStringLiteral("activityStatusPage"));
  EXPECT_FALSE(page->isVisible());
  QMetaObject::invokeMethod(scene.find<QQuickItem>(QStringLiteral("activityStatusLink")), "clicked");
  EXPECT_TRUE(page->isVisible());
  EXPECT_EQ(page->property("text").toString(), "What are you doing with your life?");
}

}  // namespace
}  // namespace tarnwick
