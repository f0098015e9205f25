/*
 * Tests the guild records, above all which damage a PreloadedGuild tolerates. A bad sticker, emoji
 * or role is stored as an error in its place in the list, while bad channels, properties or a
 * missing list fail the whole guild. Further tests cover the guild built by hand for direct
 * messages, equality, and a Guild written back with its stage instances and voice states.
 */
#include <gtest/gtest.h>

#include "AmbrellCore/models/PreloadedGuild.h"
#include "tests/AmbrellCore/models/RecordTesting.h"
#include "tests/support/DecodingChecks.h"

using tarnwick::test::reencoded;

namespace {

TEST(PreloadedGuild, OneUnreadableStickerEmojiOrRoleDoesNotFailTheGuild) {
  const auto guild = JSONDecoder().decode<PreloadedGuild>(readFixture("messages/ready-guild.json"));
  EXPECT_EQ(guild.id, "300");
  EXPECT_EQ(guild.version, 1714560000000);
  ASSERT_EQ(guild.channels.size(), 3u);
  // A channel type without a case does not count as damage: it reads as `unknown`, so the strict
  // channel list still succeeds.
  EXPECT_EQ(guild.channels[2].type, ChannelType::unknown);
  EXPECT_TRUE(guild.lazy);
  EXPECT_EQ(guild.member_count, 12);
  EXPECT_EQ(guild.premium_subscription_count, 3);
  EXPECT_EQ(guild.properties.name, "Tarnwick testers");
  EXPECT_TRUE(guild.properties.premium_progress_bar_enabled);

  // each failure is kept with its kind and path, and the elements around it read
  const struct {
    // An element yields either a value or an error, each through a pointer; the one for the error
    // is null when the element was read.
    const DecodingError* error;
    Kind kind;
    const char* path;
  } failures[] = {
      {guild.stickers.at(1).error(), Kind::typeMismatch, "stickers/1/format_type"},
      {guild.emojis.at(1).error(), Kind::typeMismatch, "emojis/1/id"},
      {guild.roles.at(1).error(), Kind::keyNotFound, "roles/1/name"},
  };
  for (const auto& [error, kind, path] : failures) {
    SCOPED_TRACE(path);
    // Has to be an ASSERT, because the next lines dereference the pointer.
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->kind(), kind);
    // The path starts at the guild and not at the element, so the list and index can be told from
    // the error alone.
    EXPECT_EQ(error->pathText(), path);
  }
  ASSERT_NE(guild.stickers.at(0).value(), nullptr);
  EXPECT_EQ(guild.stickers.at(0).value()->name, "Wave");
  // decodedElements passes over the failed entries: emoji 1 is unreadable, and one emoji remains.
  // Positions in its result therefore need not match those in the guild's list.
  EXPECT_EQ(decodedElements(guild.emojis).size(), 1u);
  EXPECT_EQ(decodedElements(guild.roles).at(0).name, "@everyone");
}

TEST(PreloadedGuild, StrictPartsStillFailTheGuild) {
  const std::string properties = R"("properties":{"id":"1","name":"g","owner_id":"2"})";
  // Ends in a comma, so another key such as `properties` must follow it. Cases that change or drop
  // one of these lists spell them out instead.
  const std::string lists = R"("emojis":[],"roles":[],"stickers":[],"joined_at":"2021-01-01T00:00:00Z",)";
  // Tolerance is for the elements and not for the list: an object in place of the emojis array, or
  // no stickers key at all, fails the guild. Inside properties an empty stage instance fails it
  // too.
  const struct {
    std::string json;
    Kind kind;
    const char* path;
  } cases[] = {
      {R"({"id":"1","channels":[{"id":"2","type":"0"}],)" + lists + properties + "}", Kind::typeMismatch, "channels/0/type"},
      {R"({"id":"1","channels":[],"emojis":{},"roles":[],"stickers":[],"joined_at":"2021-01-01T00:00:00Z",)" + properties + "}",
       Kind::typeMismatch, "emojis"},
      {R"({"id":"1","channels":[],"emojis":[],"roles":[],"joined_at":"2021-01-01T00:00:00Z",)" + properties + "}",
       Kind::keyNotFound, "stickers"},
      {R"({"id":"1","channels":[],)" + lists + R"("properties":{"id":"1","owner_id":"2"}})", Kind::keyNotFound,
       "properties/name"},
      {R"({"id":"1","channels":[],)" + lists + R"("properties":{"id":"1","name":"g","owner_id":"2","stage_instances":[{}]}})",
       Kind::keyNotFound, "properties/stage_instances/0/id"},
  };
  for (const auto& [json, kind, path] : cases) {
    expectDecodingError<PreloadedGuild>(json, kind, path);
  }
  // the counts and flags the service may leave out read as zero and false
  const auto sparse = JSONDecoder().decode<PreloadedGuild>(R"({"id":"1","channels":[],)" + lists + properties + "}");
  EXPECT_EQ(sparse.version, 0);
  EXPECT_FALSE(sparse.large);
  EXPECT_EQ(sparse.premium_subscription_count, 0);
  EXPECT_TRUE(sparse.properties.features.empty());
  EXPECT_FALSE(sparse.properties.premium_progress_bar_enabled);
}

TEST(PreloadedGuild, TheDirectMessagePseudoGuild) {
  const auto dm = JSONDecoder().decode<Channel>(R"({"id":"5","type":1,"recipient_ids":["11"]})");
  // The guild takes its own id from the Guild passed in, so "@me" shows up both as pseudo.id and
  // in the properties.
  const PreloadedGuild pseudo({dm}, Guild{.id = "@me", .name = "DMs", .owner_id = ""});
  EXPECT_EQ(pseudo.id, "@me");
  EXPECT_EQ(pseudo.version, 0);
  ASSERT_EQ(pseudo.channels.size(), 1u);
  EXPECT_EQ(pseudo.channels[0].id, "5");
  EXPECT_TRUE(pseudo.emojis.empty());
  EXPECT_TRUE(pseudo.roles.empty());
  EXPECT_TRUE(pseudo.stickers.empty());
  // joined_at is not optional here, so distantPast fills in for a missing date, while the optional
  // one in properties stays empty.
  EXPECT_EQ(pseudo.joined_at, distantPast());
  EXPECT_FALSE(pseudo.large);
  EXPECT_FALSE(pseudo.lazy);
  EXPECT_EQ(pseudo.member_count, 0);
  EXPECT_EQ(pseudo.premium_subscription_count, 0);
  EXPECT_EQ(pseudo.properties.name, "DMs");
  EXPECT_FALSE(pseudo.properties.joined_at);
}

TEST(PreloadedGuild, EqualByOwnIdPropertiesIdAndName) {
  const auto guild = JSONDecoder().decode<PreloadedGuild>(readFixture("messages/ready-guild.json"));
  PreloadedGuild other = guild;
  other.channels.clear();
  other.member_count = 0;
  other.properties.icon.reset();
  // Equal although channels, member count and icon differ, so == cannot tell whether a guild's
  // content has changed.
  EXPECT_EQ(guild, other);
  other.properties.name = "Renamed";
  EXPECT_NE(guild, other);
  // é is the bytes C3 A9 in the first name and e plus CC 81 in the second. The names must still
  // compare equal, as they do for Channel.
  const PreloadedGuild composed({}, Guild{.id = "@me", .name = "Caf\xC3\xA9"});
  const PreloadedGuild decomposed({}, Guild{.id = "@me", .name = "Cafe\xCC\x81"});
  EXPECT_EQ(composed, decomposed);
  // The name is the same, so only the differing id can make these two unequal.
  EXPECT_NE(composed, PreloadedGuild({}, Guild{.id = "1", .name = "Caf\xC3\xA9"}));
}

TEST(Guild, ReadsStageInstancesAndVoiceStates) {
  const std::string json =
      R"({"id":"1","name":"g","owner_id":"2","features":[],"stage_instances":[{"id":"s","guild_id":"1","channel_id":"3",)"
      R"("topic":"t","privacy_level":2,"discoverable_disabled":true}],"voice_states":[{"user_id":"4","session_id":"x",)"
      R"("deaf":false,"mute":false,"self_deaf":false,"self_mute":false,"self_video":false,"suppress":true}],)"
      R"("premium_progress_bar_enabled":false})";
  // Compares whole texts, so the keys of the input must stand in the order the encoder writes.
  EXPECT_EQ(reencoded<Guild>(json), json);
}

}  // namespace
