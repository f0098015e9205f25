/*
 * Tests walking through channels and switching between a guild and the direct messages. The walk
 * is checked in layers: after and before on plain vectors, then sortChannels, which filters and
 * orders a guild's channels, then the commands, which start from the guild and channel in the
 * ServerContext and put the new selection back there. The fixture gives each test its own UIState
 * and a preferences file in a temporary folder, so no selection or setting carries over.
 */
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "app/core/Preferences.h"
#include "app/core/ServerContext.h"
#include "app/core/UIState.h"
#include "app/navigation/CollectionWalk.h"
#include "app/navigation/NavigationCommands.h"
#include "tests/app/navigation/ChannelBuilders.h"

namespace tarnwick {
namespace {

using ambrell::ChannelType;
using ambrell::Permissions;
using test::ChannelSpec;

// An item that is not in the list has no neighbour even with looping on, so 9 in {1, 2, 3} gives
// nothing both ways. With looping, 3 is followed by 1 and 1 is preceded by 3; without it, those
// two steps give nothing.
TEST(CollectionWalk, AfterAndBeforeWrapOnlyWhenAsked) {
  const std::vector<int> values{1, 2, 3};
  const std::vector<int> none;
  const struct {
    const char* name;
    const std::vector<int>& values;
    int item;
    bool loop;
    std::optional<int> after;
    std::optional<int> before;
  } cases[] = {
      {"empty", none, 1, true, std::nullopt, std::nullopt},
      {"missing", values, 9, true, std::nullopt, std::nullopt},
      {"middle", values, 2, true, 3, 1},
      {"ends wrap", values, 3, true, 1, 2},
      {"first wraps back", values, 1, true, 2, 3},
      {"ends without wrap", values, 3, false, std::nullopt, 2},
      {"first without wrap", values, 1, false, 2, std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(after(c.values, c.item, c.loop), c.after) << c.name;
    EXPECT_EQ(before(c.values, c.item, c.loop), c.before) << c.name;
  }
  // A lone element is its own neighbour when looping, which matches the commands selecting a
  // single reachable channel again.
  const std::vector<int> single{5};
  EXPECT_EQ(after(single, 5, true), 5);
  EXPECT_EQ(before(single, 5, true), 5);
}

TEST(NavigationOrder, ReachableChannelsInWalkingOrder) {
  ambrell::PreloadedGuild guild;
  guild.id = "g";
  ambrell::Member member;
  member.user_id = "u";
  // The member's base permissions hold just the bit 0x400. The overwrite below denies that bit
  // under the guild's own id, which stands for everyone, and so hides "top-hidden".
  const ChannelAccess access{&guild, &member, Permissions(0x400)};
  const ambrell::PermOverwrite denyView{"g", 0, Permissions(0), Permissions(0x400)};
  const ChannelType category = ChannelType::category;
  const std::vector<ChannelSpec> specs{
      {.id = "c2", .type = category, .position = 2},
      {.id = "c1", .type = category, .position = 1},
      {.id = "in-c2", .position = 0, .parent = "c2"},
      {.id = "in-c1-b", .position = 2, .parent = "c1"},
      {.id = "in-c1-a", .position = 1, .parent = "c1", .nsfw = std::nullopt},
      {.id = "in-c1-nsfw", .position = 3, .parent = "c1", .nsfw = true},
      {.id = "voice", .type = ChannelType::voice, .position = 0, .parent = "c1"},
      {.id = "top-unmarked", .position = 5},
      {.id = "top-safe", .position = 4, .nsfw = false},
      {.id = "top-nsfw", .position = 3, .nsfw = true},
      {.id = "top-voice", .type = ChannelType::voice, .position = 0},
      {.id = "top-hidden", .position = 1, .overwrites = std::vector{denyView}},
      {.id = "orphan", .parent = "gone"},
  };
  // Channels outside a category come first by position (3, 4, 5), then the categories by position,
  // each with its children by theirs, so c1's children precede c2's although c2 is listed first.
  // Left out are the categories themselves, voice channels, the channel denied to the member and
  // the orphan whose parent is not in the list.
  const auto channels = test::makeChannels(specs);
  EXPECT_EQ(test::idsOf(NavigationCommands::sortChannels(channels, true, access)),
            (std::vector<std::string>{"top-nsfw", "top-safe", "top-unmarked", "in-c1-a", "in-c1-b", "in-c1-nsfw", "in-c2"}));
  // Hidden NSFW channels are skipped; channels without the flag stay reachable, as the list shows them.
  EXPECT_EQ(test::idsOf(NavigationCommands::sortChannels(channels, false, access)),
            (std::vector<std::string>{"top-safe", "top-unmarked", "in-c1-a", "in-c1-b", "in-c2"}));
  // Before the member record arrives the list shows every channel, and so does the walk.
  EXPECT_EQ(NavigationCommands::sortChannels(channels, true, ChannelAccess{&guild, nullptr, {}}).front().id, "top-hidden");
}

class NavigationCommandsTest : public ::testing::Test {
 protected:
  // Puts guild "g" with these channels into the context and selects the one with the given id.
  // setChannel runs even when no id is given or none matches, so a selection from an earlier call
  // does not survive.
  void show(std::vector<ChannelSpec> specs, std::optional<std::string> selected) {
    ambrell::PreloadedGuild guild;
    guild.id = "g";
    guild.properties.id = "g";
    guild.channels = test::makeChannels(specs);
    context().setGuild(guild);
    std::optional<ambrell::Channel> channel;
    for (const auto& candidate : guild.channels) {
      if (candidate.id == selected) channel = candidate;
    }
    context().setChannel(channel);
  }
  ServerContext& context() { return *state.serverCtx(); }
  std::optional<std::string> selectedID() { return context().channel() ? std::optional(context().channel()->id) : std::nullopt; }

  // Members are built in this order: the folder must exist before the preferences file is placed
  // in it, and both state and preferences before the commands that take them.
  QTemporaryDir folder;
  Preferences preferences{folder.filePath(QStringLiteral("p.ini"))};
  UIState state;
  NavigationCommands commands{state, preferences};
};

// The walk is top, first, last; the category is no stop of its own. So next from "last" wraps to
// "top", and previous from "top" wraps back to "last".
TEST_F(NavigationCommandsTest, NextAndPreviousWrapAround) {
  show({{.id = "c", .type = ChannelType::category, .position = 0}, {.id = "top", .position = 0},
        {.id = "first", .position = 0, .parent = "c"}, {.id = "last", .position = 1, .parent = "c"}},
       "last");
  commands.nextChannel();
  EXPECT_EQ(selectedID(), "top");
  commands.previousChannel();
  EXPECT_EQ(selectedID(), "last");
  commands.previousChannel();
  EXPECT_EQ(selectedID(), "first");
}

TEST_F(NavigationCommandsTest, OneReachableChannelSelectsItselfAgain) {
  show({{.id = "only"}, {.id = "voice", .type = ChannelType::voice}}, "only");
  int selections = 0;
  // Counts signals, since the channel's id cannot show that a command ran: selecting the same
  // channel again must still notify, once per command.
  QObject::connect(&context(), &ServerContext::channelChanged, [&] { ++selections; });
  commands.nextChannel();
  commands.previousChannel();
  EXPECT_EQ(selectedID(), "only");
  EXPECT_EQ(selections, 2);
}

TEST_F(NavigationCommandsTest, DoNothingWithoutAGuildOrFromAnUnreachableChannel) {
  // No guild has been set at this point, so there is nothing to walk.
  commands.nextChannel();
  EXPECT_FALSE(context().channel());

  show({{.id = "a", .position = 0}, {.id = "voice", .type = ChannelType::voice}}, "voice");
  commands.nextChannel();
  EXPECT_EQ(selectedID(), "voice");

  // A channel renamed since it was selected is no longer the one in the walk.
  show({{.id = "a", .position = 0}, {.id = "b", .position = 1}}, "a");
  // Just the selected copy gets the new name; the guild's list keeps the old one under the same
  // id. The command must therefore compare more than ids to miss it and stay put.
  auto renamed = *context().channel();
  renamed.name = "renamed";
  context().setChannel(renamed);
  commands.nextChannel();
  EXPECT_EQ(context().channel()->name, "renamed");
}

TEST_F(NavigationCommandsTest, WithoutASelectionNextTakesTheFirstAndPreviousTheLast) {
  show({{.id = "a", .position = 0}, {.id = "b", .position = 1}}, std::nullopt);
  commands.previousChannel();
  EXPECT_EQ(selectedID(), "b");
  // Without clearing the selection, next would start at "b" and reach "a" by wrapping, which would
  // say nothing about starting from no selection.
  context().setChannel(std::nullopt);
  commands.nextChannel();
  EXPECT_EQ(selectedID(), "a");
}

// If hiding NSFW channels dropped conversations from the walk, next would have nowhere to go and
// the selection would stay on "new".
TEST_F(NavigationCommandsTest, ConversationsWalkNewestFirstAlsoWithNsfwHidden) {
  preferences.setNsfwShown(false);
  show({{.id = "old", .type = ChannelType::dm, .lastMessage = "1"}, {.id = "new", .type = ChannelType::groupDM, .lastMessage = "9"}},
       "new");
  commands.nextChannel();
  EXPECT_EQ(selectedID(), "old");
}

// Toggling away from a guild remembers it, and toggling on the direct messages returns to it, or
// stays there when nothing is remembered. Setting the selected guild directly leaves the
// remembered one alone, which is why g2 is not returned to. Going back does not forget it either:
// g1 is reached twice after one jump.
TEST_F(NavigationCommandsTest, DirectMessagesToggle) {
  // At start-up on the direct messages nothing is remembered.
  state.setSelectedGuildID(QStringLiteral("@me"));
  commands.toggleDirectMessages();
  EXPECT_EQ(state.selectedGuildID(), "@me");

  state.setSelectedGuildID(QStringLiteral("g1"));
  commands.toggleDirectMessages();
  EXPECT_EQ(state.selectedGuildID(), "@me");
  commands.toggleDirectMessages();
  EXPECT_EQ(state.selectedGuildID(), "g1");

  // Opened from the rail, the jump back goes to the guild of the last jump.
  state.setSelectedGuildID(QStringLiteral("g2"));
  state.setSelectedGuildID(QStringLiteral("@me"));
  commands.toggleDirectMessages();
  EXPECT_EQ(state.selectedGuildID(), "g1");

  // From no guild: the direct messages, remembering none.
  state.setSelectedGuildID(QString());
  commands.toggleDirectMessages();
  EXPECT_EQ(state.selectedGuildID(), "@me");
  // The jump from no guild replaced the remembered g1 with nothing, so the toggle below has no
  // guild to return to.
  EXPECT_FALSE(commands.previousServer());
  commands.toggleDirectMessages();
  EXPECT_EQ(state.selectedGuildID(), "@me");
}

}  // namespace
}  // namespace tarnwick
