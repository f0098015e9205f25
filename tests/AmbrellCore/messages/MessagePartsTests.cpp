/*
 * Checks how the small parts of a message are read from JSON and written back: reference,
 * activity, component, call data, allowed mentions and channel mention. Most cases run text
 * through the decoder and then the encoder, so one string comparison covers presence, key order
 * and value form at once. The failure cases instead name the error kind and the slash-separated
 * path where reading stops. The tests share no state and can run in any order.
 */
#include <gtest/gtest.h>

#include "AmbrellCore/messages/AllowedMentions.h"
#include "AmbrellCore/messages/CallMessageComponent.h"
#include "AmbrellCore/messages/ChannelMention.h"
#include "AmbrellCore/messages/MessageActivity.h"
#include "AmbrellCore/messages/MessageComponent.h"
#include "AmbrellCore/messages/MessageReference.h"
#include "tests/support/DecodingChecks.h"
#include "tests/support/JSONExpectations.h"

using namespace ambrell;
using tarnwick::test::expectDecodingError;
using tarnwick::test::reencoded;
using Kind = DecodingError::Kind;

namespace {

// The written text differs from the received text where a null key is dropped, where keys come out
// in the type's own order, or where a time is rewritten with milliseconds and Z. False and an
// empty list are values, so they survive.
TEST(MessageParts, AbsentNullFalseAndEmptyRoundTripAsReceived) {
  const struct {
    const char* json;
    const char* written;
    // A function pointer lets rows for different types share one table, as each reencoded
    // instantiation has the same signature.
    std::string (*reencode)(std::string_view);
  } cases[] = {
      {"{}", "{}", reencoded<MessageReference>},
      {R"({"message_id":"1","fail_if_not_exists":false})", R"({"message_id":"1","fail_if_not_exists":false})",
       reencoded<MessageReference>},
      {R"({"guild_id":null,"fail_if_not_exists":true})", R"({"fail_if_not_exists":true})", reencoded<MessageReference>},
      {R"({"type":5})", R"({"type":5})", reencoded<MessageActivity>},
      {R"({"party_id":"p","type":1})", R"({"type":1,"party_id":"p"})", reencoded<MessageActivity>},
      // a component keeps only its kind
      {R"({"type":1,"components":[{"type":2,"label":"Go","custom_id":"go"}]})", R"({"type":1})",
       reencoded<MessageComponent>},
      {R"({"participants":[],"ended_timestamp":null})", R"({"participants":[]})", reencoded<CallMessageComponent>},
      {R"({"participants":["1","2"],"ended_timestamp":"2024-05-01T12:00:00+00:00"})",
       R"({"participants":["1","2"],"ended_timestamp":"2024-05-01T12:00:00.000Z"})", reencoded<CallMessageComponent>},
      {"{}", "{}", reencoded<AllowedMentions>},
      {R"({"parse":null,"replied_user":null})", "{}", reencoded<AllowedMentions>},
      {R"({"parse":[],"replied_user":false})", R"({"parse":[],"replied_user":false})", reencoded<AllowedMentions>},
      // order and repeats are kept
      {R"({"users":["9"],"parse":["everyone","roles","roles"]})", R"({"parse":["everyone","roles","roles"],"users":["9"]})",
       reencoded<AllowedMentions>},
  };
  for (const auto& [json, written, reencode] : cases) {
    // All rows share one assertion, so the trace is what tells which input failed.
    SCOPED_TRACE(json);
    EXPECT_EQ(reencode(json), written);
  }
}

TEST(MessageParts, BuiltValuesWriteOnlyWhatTheyHold) {
  const JSONEncoder encoder;
  EXPECT_EQ(encoder.encode(MessageReference{.message_id = "10", .guild_id = "20"}), R"({"message_id":"10","guild_id":"20"})");
  // The order given here is the order written, and the enumerators role and user become the plural
  // words "roles" and "users".
  const AllowedMentions mentions{.parse = std::vector{AllowedMentionTypes::role, AllowedMentionTypes::user,
                                                      AllowedMentionTypes::everyone}};
  EXPECT_EQ(encoder.encode(mentions), R"({"parse":["roles","users","everyone"]})");
}

TEST(MessageComponent, AKindThisClientDoesNotNameKeepsItsCode) {
  // A container of the service's newer layout: its parts are not read, only its kind.
  const auto container = JSONDecoder().decode<MessageComponent>(
      R"({"type":17,"accent_color":null,"components":[{"type":10,"content":"Release notes"},{"type":14}]})");
  // Comparing with unknown looks at the kind only, so it holds even though the value still carries
  // code 17.
  EXPECT_EQ(container.type, MessageComponentTypes::unknown);
  EXPECT_EQ(container.type.rawValue(), 17);
  EXPECT_EQ(JSONEncoder().encode(container), R"({"type":17})");
  EXPECT_EQ(JSONDecoder().decode<MessageComponent>(R"({"type":1,"components":[]})").type,
            MessageComponentTypes::actionRow);
}

TEST(MessageParts, ReadingFailures) {
  // The number 4 has the right JSON kind but is not an accepted activity type, so it is corrupt
  // data and not a mismatch. Unlike component kinds, this set is closed.
  expectDecodingError<MessageActivity>(R"({"type":4})", Kind::dataCorrupted, "type");
  expectDecodingError<MessageActivity>(R"({"party_id":"p"})", Kind::keyNotFound, "type");
  expectDecodingError<MessageComponent>(R"({"type":"5"})", Kind::typeMismatch, "type");
  // A null ended_timestamp is allowed, so the missing participants key is what fails.
  expectDecodingError<CallMessageComponent>(R"({"ended_timestamp":null})", Kind::keyNotFound, "participants");
  expectDecodingError<CallMessageComponent>(R"({"participants":[],"ended_timestamp":"soon"})", Kind::dataCorrupted,
                                            "ended_timestamp");
  expectDecodingError<MessageReference>(R"({"fail_if_not_exists":"yes"})", Kind::typeMismatch, "fail_if_not_exists");
  // List positions in a path count from zero: "roles" at 0 is accepted, "role" at 1 is not, which
  // gives parse/1.
  expectDecodingError<AllowedMentions>(R"({"parse":["roles","role"]})", Kind::dataCorrupted, "parse/1");
  // Ids are strings on the wire, and a number is not converted to one.
  expectDecodingError<AllowedMentions>(R"({"users":[1]})", Kind::typeMismatch, "users/0");
}

TEST(ChannelMention, AllFourKeysAreRequiredAndAnUnknownKindReads) {
  EXPECT_EQ(reencoded<ChannelMention>(R"({"id":"1","guild_id":"2","type":5,"name":"news"})"),
            R"({"id":"1","guild_id":"2","type":5,"name":"news"})");
  EXPECT_EQ(JSONDecoder().decode<ChannelMention>(R"({"id":"1","guild_id":"2","type":99,"name":"n"})").type,
            ChannelType::unknown);
  // A missing key and a key holding null are told apart: the first gives keyNotFound, the second
  // valueNotFound.
  expectDecodingError<ChannelMention>(R"({"id":"1","type":0,"name":"g"})", Kind::keyNotFound, "guild_id");
  expectDecodingError<ChannelMention>(R"({"id":"1","guild_id":"2","type":0,"name":null})", Kind::valueNotFound, "name");
  expectDecodingError<ChannelMention>(R"({"id":"1","guild_id":"2","type":"0","name":"g"})", Kind::typeMismatch, "type");
}

}  // namespace
