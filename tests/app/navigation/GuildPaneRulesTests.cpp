/*
 * Checks three free functions of the navigation: the banner chosen from the connection state, the
 * symbol for a channel's title, and the code cut out of a pasted invite. Each is called with plain
 * values and judged by its return value alone, so no session, window or event loop is needed. An
 * absent result means no banner or no code.
 */
#include <gtest/gtest.h>

#include "app/navigation/GuildPaneRules.h"
#include "app/navigation/InviteCode.h"
#include "tests/app/navigation/ChannelBuilders.h"

namespace tarnwick {
namespace {

TEST(GuildPaneRules, ConnectionBannerFollowsReachability) {
  EXPECT_FALSE(connectionBanner(true, true));
  const auto reconnecting = connectionBanner(false, true);
  ASSERT_TRUE(reconnecting);
  EXPECT_EQ(reconnecting->text, "Reconnecting...");
  EXPECT_EQ(reconnecting->symbol, "arrow.clockwise");
  EXPECT_TRUE(reconnecting->reachable);
  // Without a network the connected flag no longer matters: both values must give the same offline
  // banner.
  for (const bool connected : {true, false}) {
    const auto offline = connectionBanner(connected, false);
    ASSERT_TRUE(offline);
    EXPECT_EQ(offline->text, "No network connectivity");
    EXPECT_EQ(offline->symbol, "bolt.horizontal.fill");
    EXPECT_FALSE(offline->reachable);
  }
}

TEST(GuildPaneRules, TitleSymbol) {
  using ambrell::ChannelType;
  EXPECT_EQ(channelTitleIcon(test::makeChannel({.id = "1", .type = ChannelType::dm})), "at");
  EXPECT_EQ(channelTitleIcon(test::makeChannel({.id = "1", .type = ChannelType::groupDM})), "person.2.fill");
  // A voice channel shares its symbol with the case of no channel at all.
  EXPECT_EQ(channelTitleIcon(test::makeChannel({.id = "1", .type = ChannelType::voice})), "number");
  EXPECT_EQ(channelTitleIcon(std::nullopt), "number");
}

// Empty pieces are dropped before the last is taken: "code///" gives "code", while "///" leaves no
// piece and so no code. Nothing is trimmed, so spaces, a query and a fragment stay in the code.
TEST(InviteCode, TheLastPieceBetweenSlashes) {
  const struct {
    std::string input;
    std::optional<std::string> expected;
  } cases[] = {
      {"tarnwick-dev", "tarnwick-dev"},
      {"a/b/c", "c"},
      {"code/", "code"},
      {"code///", "code"},
      {"https://discord.gg/hikers2024", "hikers2024"},
      {"https://discord.com/invite/cool-people", "cool-people"},
      {"discord.gg/hTKzmak", "hTKzmak"},
      {"https://discord.com/invite/hTKzmak/", "hTKzmak"},
      {"  spaced  ", "  spaced  "},
      {"https://discord.gg/ code ", " code "},
      {"code?event=1#x", "code?event=1#x"},
      {"a//b", "b"},
      {"   ", "   "},
      {"/", std::nullopt},
      {"///", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(inviteCode(c.input), c.expected) << c.input;
}

}  // namespace
}  // namespace tarnwick
