#include <gtest/gtest.h>

#include "app/navigation/ChannelSections.h"
#include "tests/app/navigation/ChannelBuilders.h"

namespace tarnwick {
namespace {

using ambrell::ChannelType;
using ambrell::Permissions;
using test::ChannelSpec;

constexpr uint64_t kView = 0x400;

// Sections as "header: ids", the header being the category id or "-" for channels without one.
std::vector<std::string> describe(const std::vector<ChannelSection>& sections) {
  std::vector<std::string> lines;
  for (const auto& section : sections) {
    std::string line = (section.category ? section.category->id : "-") + ":";
    for (const auto* channel : section.channels) line += " " + channel->id;
    lines.push_back(line);
  }
  return lines;
}

ambrell::PermOverwrite denyView(std::string id) {
  return ambrell::PermOverwrite{std::move(id), 0, Permissions(0), Permissions(kView)};
}

TEST(ChannelSections, FiltersGroupsAndOrders) {
  ambrell::PreloadedGuild guild;
  guild.id = "g";
  guild.properties.id = "g";
  ambrell::Member member;
  member.user_id = "u";
  const ChannelAccess viewer{&guild, &member, Permissions(kView)};
  const ChannelAccess unknownMember{&guild, nullptr, Permissions(0)};
  const ChannelType category = ChannelType::category;

  const struct {
    const char* name;
    std::vector<ChannelSpec> channels;
    ChannelAccess access;
    bool nsfwShown;
    std::vector<std::string> expected;
  } cases[] = {
      {"no categories: one section", {{.id = "b", .position = 2}, {.id = "a", .position = 1}}, viewer, true, {"-: a b"}},
      {"uncategorised first, then categories in order, voice last in each",
       {{.id = "c2", .type = category, .position = 2}, {.id = "c1", .type = category, .position = 1},
        {.id = "v", .type = ChannelType::voice, .position = 0, .parent = "c1"}, {.id = "t", .position = 5, .parent = "c1"},
        {.id = "x", .position = 0, .parent = "c2"}, {.id = "top", .position = 9}},
       viewer, true, {"-: top", "c1: t v", "c2: x"}},
      {"a category whose children are all hidden has no section",
       {{.id = "c", .type = category}, {.id = "secret", .parent = "c", .overwrites = std::vector{denyView("g")}},
        {.id = "adult", .parent = "c", .nsfw = true}},
       viewer, false, {}},
      {"a channel whose category is not listed is in no section", {{.id = "lost", .parent = "nowhere"}, {.id = "t"}},
       viewer, true, {"-: t"}},
      {"with NSFW hidden only channels marked NSFW go",
       {{.id = "a", .position = 1, .nsfw = true}, {.id = "b", .position = 2}, {.id = "c", .position = 3, .nsfw = false}},
       viewer, false, {"-: b c"}},
      {"NSFW shown", {{.id = "a", .position = 1, .nsfw = true}}, viewer, true, {"-: a"}},
      {"categories stay even without VIEW_CHANNEL, their children decide",
       {{.id = "c", .type = category, .overwrites = std::vector{denyView("g")}}, {.id = "t", .parent = "c"}},
       viewer, true, {"c: t"}},
      {"until the member is known every channel shows",
       {{.id = "secret", .overwrites = std::vector{denyView("g")}}}, unknownMember, true, {"-: secret"}},
      {"once it is known, channels without VIEW_CHANNEL go",
       {{.id = "secret", .overwrites = std::vector{denyView("g")}}, {.id = "open"}}, viewer, true, {"-: open"}},
      {"nested categories are no sections of their own",
       {{.id = "c", .type = category}, {.id = "inner", .type = category, .parent = "c"}, {.id = "t", .parent = "inner"}},
       viewer, true, {"c: inner"}},
  };
  for (const auto& c : cases) {
    const auto channels = test::makeChannels(c.channels);
    EXPECT_EQ(describe(channelSections(channels, c.access, c.nsfwShown)), c.expected) << c.name;
  }
}

TEST(ChannelSections, ConversationsOfTheDirectMessageListNewestFirst) {
  ambrell::PreloadedGuild directMessages({}, ambrell::Guild{.id = "@me", .name = "DMs"});
  const auto channels = test::makeChannels({{.id = "1", .type = ChannelType::dm, .lastMessage = "10"},
                                            {.id = "2", .type = ChannelType::groupDM, .lastMessage = "30"},
                                            {.id = "3", .type = ChannelType::dm, .lastMessage = "20"}});
  const auto sections = channelSections(channels, ChannelAccess{&directMessages, nullptr, {}}, true);
  EXPECT_EQ(describe(sections), std::vector<std::string>{"-: 2 3 1"});
  EXPECT_STREQ(uncategorisedHeaderKey(&directMessages), "dm");
  ambrell::PreloadedGuild guild;
  guild.properties.id = "g";
  EXPECT_STREQ(uncategorisedHeaderKey(&guild), "server.channel.noCategory");
  EXPECT_STREQ(uncategorisedHeaderKey(nullptr), "server.channel.noCategory");
}

TEST(ChannelSections, UnreadDotComparesTheLastMessageWithTheLastRead) {
  const auto entry = [](std::optional<ambrell::HybridSnowflake> lastRead) {
    ambrell::ReadStateEntry read;
    read.id = "c";
    read.last_message_id = std::move(lastRead);
    return read;
  };
  using ambrell::HybridSnowflake;
  const struct {
    const char* name;
    std::optional<std::string> channelLast;
    std::optional<ambrell::ReadStateEntry> read;
    bool expected;
  } cases[] = {
      {"never read: no entry, no dot", "500", std::nullopt, false},
      {"read up to the last message", "500", entry(HybridSnowflake(std::string("500"))), false},
      {"a newer message", "501", entry(HybridSnowflake(std::string("500"))), true},
      {"the last read as a number", "501", entry(HybridSnowflake(int64_t(500))), true},
      {"an entry without a last message", "501", entry(std::nullopt), false},
      {"an unreadable last read counts as 0", "1", entry(HybridSnowflake(std::string("soon"))), true},
      {"an unreadable last message shows nothing", "x", entry(HybridSnowflake(std::string("1"))), false},
      {"an empty last message shows nothing", "", entry(HybridSnowflake(std::string("1"))), false},
      {"no last message", std::nullopt, entry(HybridSnowflake(std::string("1"))), false},
  };
  for (const auto& c : cases) {
    ambrell::Channel channel;
    channel.id = "c";
    channel.last_message_id = c.channelLast;
    ambrell::IDMap<ambrell::ReadStateEntry> readState;
    if (c.read) readState.emplace("c", *c.read);
    EXPECT_EQ(hasUnreadDot(channel, readState), c.expected) << c.name;
  }
}

}  // namespace
}  // namespace tarnwick
