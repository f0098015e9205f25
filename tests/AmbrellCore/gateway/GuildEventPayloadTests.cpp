/*
 * Decodes guild event payloads from JSON literals, checks the fields, and for some of them encodes
 * the result again to see which keys are written. Failing input goes through expectDecodingError,
 * which is given the expected error kind and the path to the key, with nested keys and list
 * indexes joined by slashes. Payloads that contain a user splice in the shared kUser text.
 */
#include <gtest/gtest.h>

#include <string>

#include "AmbrellCore/coding/JSONDecoder.h"
#include "AmbrellCore/coding/JSONEncoder.h"
#include "AmbrellCore/gateway/GuildBan.h"
#include "AmbrellCore/gateway/GuildEmojisUpdate.h"
#include "AmbrellCore/gateway/GuildIntegrationsUpdate.h"
#include "AmbrellCore/gateway/GuildMemberRemove.h"
#include "AmbrellCore/gateway/GuildMemberUpdate.h"
#include "AmbrellCore/gateway/GuildRoleEvt.h"
#include "AmbrellCore/gateway/GuildStickersUpdate.h"
#include "AmbrellCore/gateway/GuildRoleDelete.h"
#include "AmbrellCore/gateway/GuildSchEvtUserEvt.h"
#include "tests/support/JSONExpectations.h"

using namespace ambrell;
using Kind = DecodingError::Kind;
using tarnwick::test::expectDecodingError;

namespace {

// The field is called role but its key is role_id, in both directions. A "role" key does not stand
// in for it, and neither does an object that carries the id inside.
TEST(GuildRoleDelete, TheRoleIdTravelsUnderRoleId) {
  const auto deleted = JSONDecoder().decode<GuildRoleDelete>(R"({"guild_id":"1","role_id":"2"})");
  EXPECT_EQ(deleted.role, "2");
  EXPECT_EQ(JSONEncoder().encode(deleted), R"({"guild_id":"1","role_id":"2"})");

  expectDecodingError<GuildRoleDelete>(R"({"guild_id":"1","role":"2"})", Kind::keyNotFound, "role_id");
  expectDecodingError<GuildRoleDelete>(R"({"guild_id":"1","role_id":{"id":"2"}})", Kind::typeMismatch, "role_id");
}

TEST(GuildEventPayloads, IdsAreTextAndEveryKeyIsRequired) {
  // The unread "extra" key is ignored and not kept, so it is gone when the payload is written
  // again.
  const auto integrations = JSONDecoder().decode<GuildIntegrationsUpdate>(R"({"guild_id":"1","extra":[1]})");
  EXPECT_EQ(JSONEncoder().encode(integrations), R"({"guild_id":"1"})");
  // A numeric id is refused, not turned into text.
  expectDecodingError<GuildIntegrationsUpdate>(R"({"guild_id":1})", Kind::typeMismatch, "guild_id");
  expectDecodingError<GuildIntegrationsUpdate>("{}", Kind::keyNotFound, "guild_id");

  // The keys stand in the order the encoder writes them, because this same text is compared with
  // the output below.
  const char* full = R"({"guild_scheduled_event_id":"5","user_id":"6","guild_id":"1"})";
  const auto userEvent = JSONDecoder().decode<GuildSchEvtUserEvt>(full);
  EXPECT_EQ(userEvent.user_id, "6");
  EXPECT_EQ(JSONEncoder().encode(userEvent), full);
  // This and the next two inputs each drop one key, so the error must name exactly the one left
  // out.
  expectDecodingError<GuildSchEvtUserEvt>(R"({"user_id":"6","guild_id":"1"})", Kind::keyNotFound,
                                          "guild_scheduled_event_id");
  expectDecodingError<GuildSchEvtUserEvt>(R"({"guild_scheduled_event_id":"5","guild_id":"1"})", Kind::keyNotFound,
                                          "user_id");
  expectDecodingError<GuildSchEvtUserEvt>(R"({"guild_scheduled_event_id":"5","user_id":"6"})", Kind::keyNotFound,
                                          "guild_id");
}

// A complete JSON object to be joined into larger texts. It has more than an id because a user
// without a username fails to decode, as the GuildBan failure further down shows.
const std::string kUser = R"({"id":"10","username":"oskar_b","discriminator":"0"})";

TEST(GuildMemberUpdate, OnlyGuildRolesAndUserAreRequired) {
  const JSONDecoder decoder;
  // The base for the failing inputs at the end, which cut off its closing brace to append one more
  // key.
  const std::string minimal = R"({"guild_id":"1","roles":[],"user":)" + kUser + "}";
  const auto member = decoder.decode<GuildMemberUpdate>(
      R"({"guild_id":"1","roles":[],"user":)" + kUser + R"(,"nick":null,"premium_since":null,"flags":0})");
  // Covers null and missing keys at once: nick and premium_since are null, the others are not
  // there. An absent deaf or mute stays empty and does not become false.
  EXPECT_FALSE(member.nick || member.avatar || member.joined_at || member.premium_since || member.deaf ||
               member.mute || member.pending || member.communication_disabled_until);
  const std::string written = JSONEncoder().encode(member);
  // rfind with position 0 matches only at the start, so this is a prefix check. It fixes the order
  // of the first keys without fixing how the rest of the user is written.
  EXPECT_EQ(written.rfind(R"({"guild_id":"1","roles":[],"user":{"id":"10")", 0), 0u) << written;
  EXPECT_EQ(written.find("nick"), std::string::npos) << written;

  const auto full = decoder.decode<GuildMemberUpdate>(
      R"({"guild_id":"1","roles":["5","6"],"user":)" + kUser +
      R"(,"nick":"Oz","avatar":"ab12","joined_at":"2022-09-03T18:21:42.771000+00:00","premium_since":null,)"
      R"("deaf":false,"mute":true,"pending":false,"communication_disabled_until":"2023-11-14T22:13:20+00:00"})");
  EXPECT_EQ(full.roles, (std::vector<std::string>{"5", "6"}));
  // Fails for an empty optional as well as for false.
  EXPECT_EQ(full.mute, true);
  // written and read again, the fields come back the same
  const auto again = decoder.decode<GuildMemberUpdate>(JSONEncoder().encode(full));
  // Fields are compared instead of text, since a time may be written in another form than it was
  // read. The fraction .771000 is a whole number of milliseconds, so three digits are enough to
  // keep it.
  EXPECT_EQ(again.nick, full.nick);
  EXPECT_EQ(again.joined_at, full.joined_at);
  EXPECT_EQ(again.communication_disabled_until, full.communication_disabled_until);
  EXPECT_EQ(again.roles, full.roles);

  expectDecodingError<GuildMemberUpdate>(R"({"guild_id":"1","user":)" + kUser + "}", Kind::keyNotFound, "roles");
  expectDecodingError<GuildMemberUpdate>(R"({"guild_id":"1","roles":[]})", Kind::keyNotFound, "user");
  // "soon" is a string, as the key requires, but not a time, hence dataCorrupted; the "no" given
  // for deaf has the wrong JSON type, hence typeMismatch. Being optional excuses a key from being
  // present, not from being valid.
  expectDecodingError<GuildMemberUpdate>(minimal.substr(0, minimal.size() - 1) + R"(,"joined_at":"soon"})",
                                         Kind::dataCorrupted, "joined_at");
  expectDecodingError<GuildMemberUpdate>(minimal.substr(0, minimal.size() - 1) + R"(,"deaf":"no"})",
                                         Kind::typeMismatch, "deaf");
}

TEST(GuildEventPayloads, NestedRecordsFailTheWholePayload) {
  const JSONDecoder decoder;
  EXPECT_EQ(decoder.decode<GuildBan>(R"({"guild_id":"1","user":)" + kUser + "}").user.id, "10");
  EXPECT_EQ(decoder.decode<GuildMemberRemove>(R"({"guild_id":"1","user":)" + kUser + "}").user.username, "oskar_b");
  const auto emojis = decoder.decode<GuildEmojisUpdate>(
      R"({"guild_id":"1","emojis":[{"id":"3","name":"gg","animated":false},{}]})");
  // Counts the empty object too: an emoji without any keys decodes and is not dropped.
  EXPECT_EQ(emojis.emojis.size(), 2u);
  const auto role = decoder.decode<GuildRoleEvt>(
      R"({"guild_id":"1","role":{"id":"5","name":"Regulars","color":2067276,"permissions":"968619704128"}})");
  EXPECT_EQ(role.role.name, "Regulars");
  const auto stickers = decoder.decode<GuildStickersUpdate>(
      R"({"guild_id":"1","stickers":[{"id":"7","name":"wave","tags":"wave","type":2,"format_type":1}]})");
  EXPECT_EQ(stickers.stickers.size(), 1u);

  expectDecodingError<GuildBan>(R"({"guild_id":"1","user":{"id":"10"}})", Kind::keyNotFound, "user/username");
  // Indexes start at 0. The empty first emoji passes, so the error points at entry 1.
  expectDecodingError<GuildEmojisUpdate>(R"({"guild_id":"1","emojis":[{},{"id":3}]})", Kind::typeMismatch,
                                         "emojis/1/id");
  // One bad sticker fails the event, whereas a guild's stickers in READY can each keep their own
  // error beside the ones that were read.
  expectDecodingError<GuildStickersUpdate>(
                                           R"({"guild_id":"1","stickers":[{"id":"7","name":"wave","tags":"wave","type":2,"format_type":"4"}]})",
                                           Kind::typeMismatch, "stickers/0/format_type");
  expectDecodingError<GuildRoleEvt>(R"({"guild_id":"1","role":"5"})", Kind::typeMismatch, "role");
  // every one of them has a required key, so an empty object fails them all
  expectDecodingError<GuildBan>("{}", Kind::keyNotFound, "guild_id");
  // The other required keys are missing as well, so these also fix guild_id as the first one
  // reported. Reading the fields in another order would change the result.
  expectDecodingError<GuildMemberRemove>("{}", Kind::keyNotFound, "guild_id");
  expectDecodingError<GuildMemberUpdate>("{}", Kind::keyNotFound, "guild_id");
  expectDecodingError<GuildEmojisUpdate>("{}", Kind::keyNotFound, "guild_id");
  expectDecodingError<GuildStickersUpdate>("{}", Kind::keyNotFound, "guild_id");
  expectDecodingError<GuildRoleEvt>("{}", Kind::keyNotFound, "guild_id");
  expectDecodingError<GuildRoleDelete>("{}", Kind::keyNotFound, "guild_id");
}

}  // namespace
