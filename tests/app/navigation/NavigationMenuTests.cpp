/*
 * Loads a menu bar with NavigationMenu into a test window, sends key presses to that window and
 * reads the effect from the shared UIState. Alt+Down and Alt+Up walk the two channels, and
 * Ctrl+Alt+Right switches between the guild and the direct messages.
 */
#include <QTest>

#include <gtest/gtest.h>

#include "app/navigation/ServerContext.h"
#include "tests/app/navigation/ChannelBuilders.h"
#include "tests/support/AppQuickScene.h"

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
  // Starting on the first of two channels lets Down and then Up be checked without wrapping.
  state.serverCtx()->setChannel(guild.channels[0]);
  state.setSelectedGuildID(QStringLiteral("g"));

  QTest::keyClick(&scene.window(), Qt::Key_Down, Qt::AltModifier);
  ASSERT_TRUE(state.serverCtx()->channel());
  EXPECT_EQ(state.serverCtx()->channel()->id, "b");
  QTest::keyClick(&scene.window(), Qt::Key_Up, Qt::AltModifier);
  EXPECT_EQ(state.serverCtx()->channel()->id, "a");
  QTest::keyClick(&scene.window(), Qt::Key_Right, Qt::ControlModifier | Qt::AltModifier);
  EXPECT_EQ(state.selectedGuildID(), "@me");
  // This press returns to "g" because the one before remembered it, so the two depend on their
  // order.
  QTest::keyClick(&scene.window(), Qt::Key_Right, Qt::ControlModifier | Qt::AltModifier);
  EXPECT_EQ(state.selectedGuildID(), "g");
}

}  // namespace
}  // namespace tarnwick
