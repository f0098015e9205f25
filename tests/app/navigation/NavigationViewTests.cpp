/*
 * Drives the navigation's QML views in a test scene and checks what they show and what they
 * change. The menu test presses shortcuts and reads the UIState, the join view test takes the
 * example texts from the dialog and passes them to inviteCode, and the channel list test hands a
 * model to the view and clicks one of its rows. State and services come from the scene, so each
 * test creates the scene before anything else.
 */
#include <QQuickItem>
#include <QTest>

#include <gtest/gtest.h>

#include "app/core/ServerContext.h"
#include "app/navigation/ChannelListModel.h"
#include "app/navigation/InviteCode.h"
#include "tests/app/navigation/ChannelBuilders.h"
#include "tests/support/AppQuickScene.h"
#include "tests/support/CheckedModel.h"

namespace tarnwick {
namespace {

// The menu's shortcuts reach the commands while the menu is closed, as in the main window's menu bar.
TEST(NavigationMenu, ShortcutsRunTheCommands) {
  test::AppQuickScene scene(R"(
    import QtQuick
    import QtQuick.Controls
    import Tarnwick
    Item {
      MenuBar { NavigationMenu {} }
    })");
  UIState& state = scene.services().state;
  ambrell::PreloadedGuild guild;
  guild.id = guild.properties.id = "g";
  guild.channels = test::makeChannels({{.id = "a", .position = 0}, {.id = "b", .position = 1}});
  state.serverCtx()->setGuild(guild);
  // The keys need a starting point: the walk goes on from this channel, and the toggle below
  // remembers the guild id set next.
  state.serverCtx()->setChannel(guild.channels[0]);
  state.setSelectedGuildID(QStringLiteral("g"));

  QTest::keyClick(&scene.window(), Qt::Key_Down, Qt::AltModifier);
  // Ends the test here if the channel is gone, since the next line dereferences it.
  ASSERT_TRUE(state.serverCtx()->channel());
  EXPECT_EQ(state.serverCtx()->channel()->id, "b");
  QTest::keyClick(&scene.window(), Qt::Key_Up, Qt::AltModifier);
  EXPECT_EQ(state.serverCtx()->channel()->id, "a");
  QTest::keyClick(&scene.window(), Qt::Key_Right, Qt::ControlModifier | Qt::AltModifier);
  EXPECT_EQ(state.selectedGuildID(), "@me");
  QTest::keyClick(&scene.window(), Qt::Key_Right, Qt::ControlModifier | Qt::AltModifier);
  EXPECT_EQ(state.selectedGuildID(), "g");
  // The second binding, for desktops that keep Ctrl+Alt+arrows for themselves.
  QTest::keyClick(&scene.window(), Qt::Key_Home, Qt::AltModifier);
  EXPECT_EQ(state.selectedGuildID(), "@me");
  QTest::keyClick(&scene.window(), Qt::Key_Home, Qt::AltModifier);
  EXPECT_EQ(state.selectedGuildID(), "g");
}

// The join dialog shows the service's own invite forms, and each cuts to its code.
TEST(ServerJoinView, TheExamplesAreTheServicesInviteFormsAndCutToTheirCodes) {
  test::AppQuickScene scene("import Tarnwick\nServerJoinView {}");
  // The items are found by object name, so these names in the QML are part of what the test relies
  // on.
  auto* examples = scene.find<QQuickItem>("inviteExamples");
  auto* field = scene.find<QQuickItem>("inviteField");
  ASSERT_TRUE(examples && field);
  const QStringList lines = examples->property("text").toString().split(u'\n');
  // The text holds one example per line. The count is asserted because the lines are indexed
  // below.
  ASSERT_EQ(lines.size(), 3);
  EXPECT_TRUE(lines[1].startsWith("https://discord.gg/")) << lines[1].toStdString();
  EXPECT_TRUE(lines[2].startsWith("https://discord.com/invite/")) << lines[2].toStdString();
  // The lines are cut with the same function that is tested on its own for invite codes, so an
  // example that did not lead to its code would show up here.
  std::vector<std::optional<std::string>> codes;
  for (const QString& line : lines) codes.push_back(inviteCode(line.toStdString()));
  EXPECT_EQ(codes, (std::vector<std::optional<std::string>>{"hTKzmak", "hTKzmak", "cool-people"}));
  const QString placeholder = field->property("placeholderText").toString();
  EXPECT_TRUE(placeholder.startsWith("https://discord.gg/")) << placeholder.toStdString();
  // The placeholder has to be a complete example as well, not just the start of a link.
  EXPECT_EQ(inviteCode(placeholder.toStdString()), "hTKzmak");
}

// The item of that name under `item` in the scene's item tree (views' delegates have no QObject parent).
QQuickItem* findItem(QQuickItem* item, const QString& objectName) {
  // Accepting null lets a caller pass a root or parent without checking it first.
  if (!item) return nullptr;
  if (item->objectName() == objectName) return item;
  // Searches depth first in child order, so with several rows of the same name the first one found
  // is returned.
  for (QQuickItem* child : item->childItems()) {
    if (QQuickItem* found = findItem(child, objectName)) return found;
  }
  return nullptr;
}

// Conversation rows are taller than guild channel rows in the same list; a press selects the row's
// channel.
TEST(ChannelListView, RowsHaveTheirHeightsAndSelectTheirChannel) {
  // The list starts with a null model and gets the real one through the root's alias, because the
  // model is built from the scene's services and these are there only once the scene is.
  test::AppQuickScene scene(R"(
    import QtQuick
    import Tarnwick
    Item {
      property alias channels: list.channels
      ChannelList { id: list; anchors.fill: parent; channels: null }
    })");
  auto& services = scene.services();
  ChannelListModel model(*services.state.serverCtx(), services.relay.session(), services.preferences, services.localizer);
  test::CheckedModel checked(model);
  model.setChannels(test::makeChannels({{.id = "t", .position = 0, .name = "general"},
                                        {.id = "d", .type = ambrell::ChannelType::dm, .recipients = std::vector<std::string>{"u"}}}));
  scene.root()->setProperty("channels", QVariant::fromValue<QObject*>(&model));
  // Lets pending events run so that the view has created its rows before they are searched for.
  test::drainEvents();
  auto* guildRow = findItem(scene.root(), QStringLiteral("guildChannelRow"));
  auto* conversationRow = findItem(scene.root(), QStringLiteral("conversationRow"));
  ASSERT_NE(guildRow, nullptr);
  ASSERT_NE(conversationRow, nullptr);
  // One guild channel and one conversation sit in the same list, so both fixed heights are checked
  // side by side: 32 and 42.
  EXPECT_EQ(guildRow->height(), 32);
  EXPECT_EQ(conversationRow->height(), 42);

  // The click is sent to the window, so the middle of the row has to be turned from row into scene
  // coordinates. With a height of 32 that is y = 16 inside the row, wherever the row lies.
  const QPointF center = guildRow->mapToScene(QPointF(guildRow->width() / 2, guildRow->height() / 2));
  QTest::mouseClick(&scene.window(), Qt::LeftButton, {}, center.toPoint());
  // No channel was selected before the click, so one being set here comes from the row.
  ASSERT_TRUE(services.state.serverCtx()->channel());
  EXPECT_EQ(services.state.serverCtx()->channel()->id, "t");
}

}  // namespace
}  // namespace tarnwick
