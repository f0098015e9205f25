/*
 * Decodes payloads about messages, pins, unread channels, typing and settings from JSON literals,
 * and writes several of them back to compare the exact text. The failing inputs check that an
 * error carries the right kind and the full path to the key, including list indexes. Each test
 * builds its own decoder, so none depends on another having run.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "AmbrellCore/coding/JSONDecoder.h"
#include "AmbrellCore/coding/JSONEncoder.h"
#include "AmbrellCore/gateway/ChannelPinsUpdate.h"
#include "AmbrellCore/gateway/ChannelUnreadUpdate.h"
#include "AmbrellCore/gateway/GatewaySettingsProtoUpdate.h"
#include "AmbrellCore/gateway/MessageACKEvt.h"
#include "AmbrellCore/gateway/MessageDelete.h"
#include "AmbrellCore/gateway/MessageDeleteBulk.h"
#include "AmbrellCore/gateway/TypingStart.h"
#include "tests/support/JSONExpectations.h"

using namespace ambrell;
using Kind = DecodingError::Kind;
using tarnwick::test::expectDecodingError;

namespace {

TEST(MessageEventPayloads, ReadAndWriteTheirKeys) {
  const JSONDecoder decoder;
  const JSONEncoder encoder;

  // A null guild_id reads as absent and is then left out, so the text written is shorter than the
  // text read.
  const auto deleted = decoder.decode<MessageDelete>(R"({"id":"1","channel_id":"2","guild_id":null,"extra":0})");
  EXPECT_FALSE(deleted.guild_id);
  EXPECT_EQ(encoder.encode(deleted), R"({"id":"1","channel_id":"2"})");

  // the ids travel under "ids", read and written
  const auto bulk = decoder.decode<MessageDeleteBulk>(R"({"ids":["3","4"],"channel_id":"2","guild_id":"9"})");
  EXPECT_EQ(bulk.id, (std::vector<std::string>{"3", "4"}));
  EXPECT_EQ(encoder.encode(bulk), R"({"ids":["3","4"],"channel_id":"2","guild_id":"9"})");
  // An empty list is still written as [], since ids is required on reading; only the absent
  // guild_id disappears.
  EXPECT_EQ(encoder.encode(decoder.decode<MessageDeleteBulk>(R"({"ids":[],"channel_id":"2"})")),
            R"({"ids":[],"channel_id":"2"})");

  const auto ack = decoder.decode<MessageACKEvt>(R"({"message_id":"5","channel_id":"2","version":31})");
  EXPECT_EQ(ack.message_id, "5");
  EXPECT_EQ(ack.version, 31);

  // a time read without fractional seconds is written with them
  const auto pins = decoder.decode<ChannelPinsUpdate>(R"({"channel_id":"2","last_pin_timestamp":"2023-11-14T22:13:20+00:00"})");
  // 1700000000 seconds after the epoch is 2023-11-14T22:13:20 UTC, the time in the input. Written
  // again, the offset +00:00 becomes Z and three digits of fraction are added, so the text differs
  // while the time does not.
  EXPECT_EQ(pins.last_pin_timestamp, Date(std::chrono::seconds(1700000000)));
  EXPECT_EQ(encoder.encode(pins), R"({"channel_id":"2","last_pin_timestamp":"2023-11-14T22:13:20.000Z"})");
  EXPECT_FALSE(decoder.decode<ChannelPinsUpdate>(R"({"channel_id":"2","last_pin_timestamp":null})").last_pin_timestamp);

  // Puts last_message_id before id, as the encoder does, because the output is compared with this
  // text as a whole.
  const std::string unread =
      R"({"guild_id":"1","channel_unread_updates":[{"last_message_id":"8","id":"2"},{"last_message_id":"6","id":"3"}]})";
  const auto update = decoder.decode<ChannelUnreadUpdate>(unread);
  // Has to stop the test on a mismatch, since the next line reads entry 1.
  ASSERT_EQ(update.channel_unread_updates.size(), 2u);
  EXPECT_EQ(update.channel_unread_updates[1].id, "3");
  EXPECT_EQ(encoder.encode(update), unread);
}

TEST(MessageEventPayloads, FailuresNameTheirKey) {
  expectDecodingError<MessageDelete>(R"({"id":1,"channel_id":"2"})", Kind::typeMismatch, "id");
  // The field is named id, but a list under an "id" key is not accepted; the error names the key
  // that was looked for.
  expectDecodingError<MessageDeleteBulk>(R"({"id":["3"],"channel_id":"2"})", Kind::keyNotFound, "ids");
  // The first id is valid and the second is a number, so the path ends in 1, the index of the bad
  // entry.
  expectDecodingError<MessageDeleteBulk>(R"({"ids":["3",4],"channel_id":"2"})", Kind::typeMismatch, "ids/1");
  expectDecodingError<MessageACKEvt>(R"({"message_id":"5","channel_id":"2"})", Kind::keyNotFound, "version");
  expectDecodingError<ChannelPinsUpdate>(R"({"channel_id":"2","last_pin_timestamp":"yesterday"})",
                                         Kind::dataCorrupted, "last_pin_timestamp");
  expectDecodingError<ChannelUnreadUpdate>(R"({"guild_id":"1","channel_unread_updates":[{"id":"2"}]})",
                                           Kind::keyNotFound, "channel_unread_updates/0/last_message_id");
}

// The timestamp is kept as the plain number it arrives as, unlike the pin time above, which is
// parsed from text into a Date. A direct message has neither guild nor member, whether the key is
// null or missing.
TEST(TypingStart, TheMemberIsOptionalAndTheTimestampANumber) {
  const JSONDecoder decoder;
  const auto dm = decoder.decode<TypingStart>(R"({"user_id":"10","channel_id":"2","timestamp":1700000000,"member":null})");
  EXPECT_FALSE(dm.member);
  EXPECT_FALSE(dm.guild_id);
  EXPECT_EQ(dm.timestamp, 1700000000);

  const auto inGuild = decoder.decode<TypingStart>(
      R"({"user_id":"10","channel_id":"2","guild_id":"1","timestamp":1700000000,"member":{"user":{"id":"10",)"
      R"("username":"oskar_b","discriminator":"0"},"roles":["5"],"joined_at":"2022-09-03T18:21:42.771000+00:00",)"
      R"("deaf":false,"mute":false,"nick":"Oz"}})");
  // ASSERT, because the next line reaches into the optional and must not run when it is empty.
  ASSERT_TRUE(inGuild.member);
  EXPECT_EQ(inGuild.member->nick, "Oz");

  expectDecodingError<TypingStart>(R"({"user_id":"10","channel_id":"2","timestamp":"1700000000"})", Kind::typeMismatch,
                                   "timestamp");
  // A member that is present must be complete, though the key itself is optional. This one also
  // lacks user, deaf and mute, so changing which keys are required, or the order they are read in,
  // may change the key named here.
  expectDecodingError<TypingStart>(R"({"user_id":"10","channel_id":"2","timestamp":1,"member":{"roles":[]}})",
                                   Kind::keyNotFound, "member/joined_at");
}

// The proto text has spaces and an exclamation mark, which base64 does not allow, and still
// decodes unchanged. Whoever uses the text later must handle content that is not valid.
TEST(GatewaySettingsProtoUpdate, CarriesTheTextUndecodedAndNeedsABooleanPartial) {
  const auto update = JSONDecoder().decode<GatewaySettingsProtoUpdate>(
      R"({"settings":{"type":2,"proto":"not base64 at all!"},"partial":false})");
  EXPECT_EQ(update.settings.type, 2);
  EXPECT_EQ(update.settings.proto, "not base64 at all!");
  EXPECT_FALSE(update.partial);

  expectDecodingError<GatewaySettingsProtoUpdate>(R"({"settings":{"type":1,"proto":""}})", Kind::keyNotFound,
                                                  "partial");
  // JSON numbers do not count as booleans, so 0 is refused and not read as false.
  expectDecodingError<GatewaySettingsProtoUpdate>(R"({"settings":{"type":1,"proto":""},"partial":0})",
                                                  Kind::typeMismatch, "partial");
  // A quoted number is refused as well, and the path shows that the key lies inside settings.
  expectDecodingError<GatewaySettingsProtoUpdate>(R"({"settings":{"type":"1","proto":""},"partial":true})",
                                                  Kind::typeMismatch, "settings/type");
}

}  // namespace
