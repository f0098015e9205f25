/*
 * Derives the header above a history, and the prompt of its composer, from a channel and the known
 * users. Each test builds a channel with the helper, passes it with the shared user map to the
 * function under test and compares the resulting fields. Texts are checked as a localization key
 * plus the values for its placeholders, so no translation is involved. Missing channels, names and
 * users are covered as well, since they must give empty values instead of failing.
 */
#include <gtest/gtest.h>

#include "AmbrellCore/cdn/CDNAddresses.h"
#include "app/history/HistoryHeader.h"

namespace tarnwick {
namespace {

using ambrell::ChannelType;

// The optional parts are left unset unless given, so a test can tell a missing name or topic from
// an empty one. The id is the same for every channel made here.
ambrell::Channel channel(ChannelType type, std::optional<std::string> name, std::optional<std::string> topic = std::nullopt,
                         std::optional<std::vector<std::string>> recipients = std::nullopt) {
  ambrell::Channel made{.id = "5", .type = type};
  made.name = std::move(name);
  made.topic = std::move(topic);
  made.recipient_ids = std::move(recipients);
  return made;
}

// One user has an avatar and one has none, so both picture sources are reached. The id "9" used
// below is deliberately absent.
const ambrell::IDMap<ambrell::User> users = {
    {"1", ambrell::User{.id = "1", .username = "ada", .discriminator = "0", .avatar = std::string("a1b2")}},
    {"2", ambrell::User{.id = "2", .username = "bo", .discriminator = "7"}},
};

TEST(HistoryHeader, AServerChannelShowsTheNumberBadgeItsNameAndTopic) {
  const HistoryHeader header = historyHeader(channel(ChannelType::text, "general", "rules"), users);
  EXPECT_EQ(header.iconName, "number");
  EXPECT_EQ(header.iconSize, 44);
  EXPECT_EQ(header.badgeSize, 68);
  EXPECT_TRUE(header.avatarURL.isEmpty());
  EXPECT_EQ(header.titleKey, "server.channel.title %@");
  EXPECT_EQ(header.titleValues, QVariantList{"general"});
  EXPECT_EQ(header.descriptionKey, "server.channel.header %@ %@");
  EXPECT_EQ(header.descriptionValues, (QVariantList{"general", "rules"}));

  // Without a channel the server form is used. Its values stay in the list as empty strings, so
  // that each %@ of the key still has one to fill it.
  const HistoryHeader none = historyHeader(std::nullopt, users);
  EXPECT_EQ(none.iconName, "number");
  EXPECT_EQ(none.titleValues, QVariantList{""});
  EXPECT_EQ(none.descriptionValues, (QVariantList{"", ""}));
  EXPECT_EQ(historyHeader(channel(ChannelType::news, std::nullopt), users).descriptionValues, (QVariantList{"", ""}));
}

TEST(HistoryHeader, ADirectMessageShowsTheOtherUsersAvatarWhenTheSessionKnowsThem) {
  const HistoryHeader withAvatar = historyHeader(channel(ChannelType::dm, std::nullopt, std::nullopt, {{"1"}}), users);
  EXPECT_EQ(withAvatar.avatarURL, ambrell::avatarURL("a1b2", "1", ambrell::AssetFormat::png, 160));
  EXPECT_TRUE(withAvatar.iconName.isEmpty());
  EXPECT_EQ(withAvatar.titleKey, "%@");
  EXPECT_EQ(withAvatar.titleValues, QVariantList{"ada"});
  EXPECT_EQ(withAvatar.descriptionKey, "dm.header %@");
  EXPECT_EQ(withAvatar.descriptionValues, QVariantList{"ada"});

  // This user has no avatar of their own, so the picture is chosen by the discriminator.
  EXPECT_EQ(historyHeader(channel(ChannelType::dm, std::nullopt, std::nullopt, {{"2"}}), users).avatarURL,
            ambrell::defaultAvatar("7"));
  // A recipient who is not in the map gives neither avatar nor icon, but the texts keep the direct
  // message form.
  const HistoryHeader unknown = historyHeader(channel(ChannelType::dm, std::nullopt, std::nullopt, {{"9"}}), users);
  EXPECT_TRUE(unknown.avatarURL.isEmpty());
  EXPECT_TRUE(unknown.iconName.isEmpty()) << "no picture at all";
  EXPECT_EQ(unknown.descriptionKey, "dm.header %@");
}

TEST(HistoryHeader, AGroupShowsTheRedPeopleBadgeAndItsMembersNames) {
  const HistoryHeader header = historyHeader(channel(ChannelType::groupDM, std::nullopt, std::nullopt, {{"1", "2"}}), users);
  EXPECT_EQ(header.iconName, "person.2.fill");
  EXPECT_EQ(header.badgeColorRole, "danger");
  EXPECT_EQ(header.iconSize, 30);
  EXPECT_EQ(header.badgeSize, 80);
  // The channel has no name, so the title is made of the recipients' names, joined in the order of
  // their ids.
  EXPECT_EQ(header.titleValues, QVariantList{"ada, bo"});
  EXPECT_EQ(header.descriptionKey, "dm.group.header %@");
  EXPECT_EQ(header.descriptionValues, QVariantList{"ada, bo"});
}

TEST(HistoryHeader, TheComposersPromptNamesTheChannelByItsKind) {
  // A group's own name wins over its members' names: "trip" is used as it is, while the unnamed
  // group becomes "ada, bo". An unknown recipient leaves the label empty, and no channel at all
  // falls back to the server prompt.
  struct Case {
    std::optional<ambrell::Channel> channel;
    ComposerPlaceholder placeholder;
  } const cases[] = {
      {channel(ChannelType::text, "general"), {"server.composeMsg.hint %@", "general"}},
      {channel(ChannelType::dm, std::nullopt, std::nullopt, {{"1"}}), {"dm.composeMsg.hint %@", "ada"}},
      {channel(ChannelType::groupDM, "trip", std::nullopt, {{"1", "2"}}), {"dm.group.composeMsg.hint %@", "trip"}},
      {channel(ChannelType::groupDM, std::nullopt, std::nullopt, {{"1", "2"}}), {"dm.group.composeMsg.hint %@", "ada, bo"}},
      {channel(ChannelType::dm, std::nullopt, std::nullopt, {{"9"}}), {"dm.composeMsg.hint %@", ""}},
      {std::nullopt, {"server.composeMsg.hint %@", ""}},
  };
  for (const Case& c : cases) {
    const ComposerPlaceholder placeholder = composerPlaceholder(c.channel, users);
    EXPECT_EQ(placeholder.key, c.placeholder.key);
    EXPECT_EQ(placeholder.label, c.placeholder.label);
  }
}

}  // namespace
}  // namespace tarnwick
