#include <gtest/gtest.h>

#include "app/navigation/ChannelRows.h"
#include "tests/app/navigation/ChannelBuilders.h"
#include "tests/support/ConfigOverride.h"

namespace tarnwick {
namespace {

using ambrell::ChannelType;
using ambrell::PresenceStatus;

TEST(ChannelRows, GuildChannelSymbols) {
  const struct {
    ChannelType type;
    bool rules;
    const char* expected;
  } cases[] = {
      {ChannelType::text, false, "number"},           {ChannelType::text, true, "newspaper.fill"},
      {ChannelType::voice, true, "newspaper.fill"},   {ChannelType::voice, false, "speaker.wave.2.fill"},
      {ChannelType::news, false, "megaphone.fill"},   {ChannelType::newsThread, false, "number"},
      {ChannelType::stageVoice, false, "number"},     {ChannelType::forum, false, "number"},
      {ChannelType::category, false, "number"},       {ChannelType::unknown, false, "number"},
  };
  for (const auto& c : cases) {
    const auto channel = test::makeChannel({.id = "5", .type = c.type});
    EXPECT_EQ(guildChannelIcon(channel, c.rules ? std::optional<std::string>("5") : std::optional<std::string>("6")),
              c.expected);
  }
  EXPECT_EQ(guildChannelIcon(test::makeChannel({.id = "5"}), std::nullopt), "number");
}

TEST(ChannelRows, RowKindSelectionAndMemberCount) {
  EXPECT_TRUE(isDirectMessageRow(test::makeChannel({.id = "1", .type = ChannelType::dm})));
  EXPECT_TRUE(isDirectMessageRow(test::makeChannel({.id = "1", .type = ChannelType::groupDM})));
  EXPECT_FALSE(isDirectMessageRow(test::makeChannel({.id = "1", .type = ChannelType::voice})));

  const auto row = test::makeChannel({.id = "1", .position = 1});
  EXPECT_TRUE(isRowSelected(row, test::makeChannel({.id = "1", .position = 9, .name = "renamed"})));
  EXPECT_FALSE(isRowSelected(row, test::makeChannel({.id = "2"})));
  EXPECT_FALSE(isRowSelected(row, std::nullopt));

  EXPECT_EQ(groupMemberCount(test::makeChannel({.id = "g", .recipients = std::vector<std::string>{"a", "b", "c"}})), 4);
  EXPECT_EQ(groupMemberCount(test::makeChannel({.id = "g", .recipients = std::vector<std::string>{}})), 1);
  EXPECT_EQ(groupMemberCount(test::makeChannel({.id = "g"})), 3);
}

TEST(ChannelRows, ConversationPictures) {
  test::ConfigOverride cdn([](ambrell::AmbrellConfig& config) { config.cdnURL = "https://cdn.test/"; });
  ambrell::IDMap<ambrell::User> users;
  users["1"] = ambrell::User{.id = "1", .username = "ada", .discriminator = "0007", .avatar = "hash"};
  users["2"] = ambrell::User{.id = "2", .username = "bo", .discriminator = "0012"};
  ambrell::IDMap<ambrell::Presence> presences;
  presences["1"].status = PresenceStatus::idle;

  const auto dm = [](std::vector<std::string> recipients) {
    return test::makeChannel({.id = "d", .type = ChannelType::dm, .recipients = std::move(recipients)});
  };
  const auto withAvatar = conversationPicture(dm({"1"}), users, presences);
  EXPECT_FALSE(withAvatar.groupPicture);
  EXPECT_EQ(withAvatar.avatarURL, QUrl("https://cdn.test/avatars/1/hash.png?size=64"));
  EXPECT_EQ(withAvatar.presence, PresenceStatus::idle);

  const auto defaultAvatar = conversationPicture(dm({"2"}), users, presences);
  EXPECT_EQ(defaultAvatar.avatarURL, QUrl("https://cdn.test/embed/avatars/2.png"));
  EXPECT_EQ(defaultAvatar.presence, PresenceStatus::offline);

  EXPECT_TRUE(conversationPicture(dm({"unknown"}), users, presences).groupPicture);
  EXPECT_TRUE(conversationPicture(dm({}), users, presences).groupPicture);
  EXPECT_TRUE(conversationPicture(dm({"1"}), {}, presences).groupPicture);
  EXPECT_TRUE(conversationPicture(test::makeChannel({.id = "g", .type = ChannelType::groupDM,
                                                     .recipients = std::vector<std::string>{"1"}}),
                                  users, presences)
                  .groupPicture);
}

}  // namespace
}  // namespace tarnwick
