// The profile card and the avatar's popover as drawn, in an offscreen window.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QMouseEvent>
#include <QQuickItem>
#include <QKeyEvent>

#include "app/profiles/ProfileCache.h"
#include "app/profiles/UserAvatarViewModel.h"
#include "tests/app/profiles/ProfileRecords.h"
#include "tests/support/AppQuickScene.h"
#include "tests/support/ConfigOverride.h"

namespace tarnwick {
namespace {

constexpr const char* kGuild = "838746714931331081";

// Loads small QML scenes and sends them synthetic input. Items are looked up by object name, so a
// renamed item in the QML breaks these tests.
class ProfileViewsTest : public ::testing::Test {
 protected:
  // Nothing answers on port 1: images fail at once and no test reaches a real host.
  test::ConfigOverride cdn{[](ambrell::AmbrellConfig& config) { config.cdnURL = "http://127.0.0.1:1/"; }};

  // A missing item counts as not shown, so a check for false holds both for an item that is hidden
  // and for one that was not created.
  static bool shown(QQuickItem* item) { return item && item->isVisible(); }

  // The items of the window named `name`, the popover's included, delegates too (a repeater's items
  // have a parent item but no parent object).
  static int countNamed(QQuickItem* item, const QString& name) {
    // Counts the item itself and then its whole subtree, whether visible or not. Walking
    // childItems() is what reaches the delegates.
    int count = item->objectName() == name ? 1 : 0;
    for (QQuickItem* child : item->childItems()) count += countNamed(child, name);
    return count;
  }

  static void type(QQuickWindow& window, int key, const QString& text = {}) {
    for (const auto kind : {QEvent::KeyPress, QEvent::KeyRelease}) {
      // sendEvent delivers at once, so the effect of a key can be checked right after the call.
      // The key code alone types nothing into a field; the characters come from text.
      QKeyEvent event(kind, key, Qt::NoModifier, text);
      QGuiApplication::sendEvent(&window, &event);
    }
  }

  // A press and a release of the left button at the middle of `item`.
  static void click(QQuickWindow& window, QQuickItem* item) {
    const QPointF position = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    for (const auto type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
      // In Qt the buttons of a mouse event are those held after it, so the press carries the left
      // button and the release carries none.
      QMouseEvent event(type, position, window.mapToGlobal(position), Qt::LeftButton,
                        type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
      QGuiApplication::sendEvent(&window, &event);
    }
    test::drainEvents();
  }
};

TEST_F(ProfileViewsTest, ThePopoverShowsTheCardWithRolesAndTheStoredNote) {
  // A user of this test only, whose profile with a member record is in the cache: the click needs no request.
  ambrell::User user = test::user("770000000000000001", "mira.k", "2042");
  ambrell::UserProfile profile = test::profileOf(user, std::vector<std::string>{"1", "2"});
  profile.user.bio = "Trail *runner*";
  // The key has to match the guild and the user set on the view below; with another guild the
  // click would miss this entry and ask the service.
  profileCache().set({std::string(kGuild), user.id}, profile);

  test::AppQuickScene scene(
      "import QtQuick\nimport Tarnwick\nItem { property alias avatar: avatar\n"
      "  UserAvatarView { id: avatar; size: 40 } }",
      {420, 640});
  ServerContext* pane = scene.services().state.serverCtx();
  // The ids have to match the member's "1" and "2", since the member record holds only ids; the
  // names and colours of the pills come from here.
  pane->setRoles({test::role("1", "Maintainer", 0x3498db), test::role("2", "Contributor")});
  scene.services().preferences.setValue(QStringLiteral("notes.770000000000000001"), QStringLiteral("lent me a map"));
  auto* view = scene.root()->property("avatar").value<QQuickItem*>();
  ASSERT_TRUE(view);
  // The records are C++ values that the QML text cannot spell out, so they are set as properties
  // once the scene exists.
  view->setProperty("user", QVariant::fromValue(user));
  view->setProperty("guildID", QString::fromLatin1(kGuild));
  view->setProperty("serverContext", QVariant::fromValue(pane));

  auto* button = scene.find<QQuickItem>(QStringLiteral("avatarButton"));
  ASSERT_TRUE(button);
  EXPECT_EQ(scene.find<QQuickItem>(QStringLiteral("noteField")), nullptr) << "the card is made only when the popover opens";
  click(scene.window(), button);
  auto* popover = view->property("popover").value<QObject*>();
  // Looking up the card's items has to wait for this, since they do not exist before the popover
  // opens.
  ASSERT_TRUE(test::waitUntil([&] { return popover->property("opened").toBool(); }));

  EXPECT_EQ(scene.find<QQuickItem>(QStringLiteral("profileName"))->property("text").toString(), QStringLiteral("mira.k"));
  EXPECT_EQ(scene.find<QQuickItem>(QStringLiteral("profileDiscriminator"))->property("text").toString(), QStringLiteral("#2042"));
  EXPECT_FALSE(shown(scene.find<QQuickItem>(QStringLiteral("loadingBar"))));
  EXPECT_TRUE(shown(scene.find<QQuickItem>(QStringLiteral("profileBio"))));
  EXPECT_TRUE(shown(scene.find<QQuickItem>(QStringLiteral("profileSlot"))));
  EXPECT_EQ(countNamed(scene.window().contentItem(), QStringLiteral("rolePill")), 2);

  auto* note = scene.find<QQuickItem>(QStringLiteral("noteField"));
  ASSERT_TRUE(note);
  EXPECT_EQ(note->property("text").toString(), QStringLiteral("lent me a map"));
  note->forceActiveFocus();
  // Moves the cursor behind the stored text, so that the typed characters are appended.
  type(scene.window(), Qt::Key_End);
  // Qt's codes for letters are those of the capitals, so "t" is sent as key T with the text "t";
  // the space has the same code either way.
  for (const QChar key : QStringLiteral(" twice")) type(scene.window(), key.toUpper().unicode(), key);
  // Nothing confirms the edit: the note is stored while typing, with the popover still open.
  EXPECT_EQ(scene.services().preferences.value(QStringLiteral("notes.770000000000000001")).toString(),
            QStringLiteral("lent me a map twice"));

  // A second click on the avatar closes the popover.
  click(scene.window(), button);
  // Waits for visible and not for opened, since a popup stays visible while it is still closing.
  EXPECT_TRUE(test::waitUntil([&] { return !popover->property("visible").toBool(); }));
  EXPECT_FALSE(view->property("model").value<UserAvatarViewModel*>()->infoPresenting());
}

TEST_F(ProfileViewsTest, AWebhooksPopoverHasNeitherSlotNorLoadingBar) {
  test::AppQuickScene scene(
      "import QtQuick\nimport Tarnwick\nItem { property alias avatar: avatar\n"
      "  UserAvatarView { id: avatar; size: 40; webhookID: \"990001\" } }",
      {420, 480});
  auto* view = scene.root()->property("avatar").value<QQuickItem*>();
  view->setProperty("user", QVariant::fromValue(test::user("990001", "Deploy Notices", "0000")));
  // Clicks the model instead of the button: the popover follows the model's state, so no mouse
  // event is needed.
  view->property("model").value<UserAvatarViewModel*>()->click();
  auto* popover = view->property("popover").value<QObject*>();
  ASSERT_TRUE(test::waitUntil([&] { return popover->property("opened").toBool(); }));
  EXPECT_FALSE(shown(scene.find<QQuickItem>(QStringLiteral("profileSlot"))));
  EXPECT_FALSE(shown(scene.find<QQuickItem>(QStringLiteral("loadingBar"))));
  EXPECT_FALSE(shown(scene.find<QQuickItem>(QStringLiteral("noteField"))));
  EXPECT_EQ(scene.find<QQuickItem>(QStringLiteral("profileDiscriminator"))->property("text").toString(), QString());
}

TEST_F(ProfileViewsTest, TheCardShowsTheLoadingBarUntilTheProfileOrAFailure) {
  test::AppQuickScene scene("import QtQuick\nimport Tarnwick\nMiniUserProfileView {}", {300, 400});
  scene.root()->setProperty("user", QVariant::fromValue(test::user("770000000000000002")));
  EXPECT_TRUE(shown(scene.find<QQuickItem>(QStringLiteral("loadingBar"))));
  EXPECT_FALSE(shown(scene.find<QQuickItem>(QStringLiteral("loadErrorSymbol"))));
  scene.root()->setProperty("loadError", true);
  EXPECT_FALSE(shown(scene.find<QQuickItem>(QStringLiteral("loadingBar"))));
  EXPECT_TRUE(shown(scene.find<QQuickItem>(QStringLiteral("loadErrorSymbol"))));
  EXPECT_EQ(countNamed(scene.root(), QStringLiteral("profileBadge")), 0);

  ambrell::User loaded = test::user("770000000000000002");
  // Two flags set at once, which should give two badges below.
  loaded.flags = ambrell::UserFlags::staff | ambrell::UserFlags::bugHunterLevel2;
  scene.root()->setProperty("profile", QVariant::fromValue(test::profileOf(loaded)));
  // Cleared only after the profile is set, so from here on it is the profile and no longer the
  // error that keeps the loading bar hidden.
  scene.root()->setProperty("loadError", false);
  EXPECT_FALSE(shown(scene.find<QQuickItem>(QStringLiteral("loadingBar"))));
  EXPECT_FALSE(shown(scene.find<QQuickItem>(QStringLiteral("profileBio")))) << "no bio";
  EXPECT_EQ(countNamed(scene.root(), QStringLiteral("profileBadge")), 2);
}

}  // namespace
}  // namespace tarnwick
