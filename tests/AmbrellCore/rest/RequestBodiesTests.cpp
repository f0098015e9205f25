/*
 * Pins down the exact JSON text of the request bodies and how some of them read back, using the
 * encoder and decoder that DiscordREST itself exposes. Encoding is compared as whole strings, so
 * key order, omitted fields and explicit nulls all count. Decoding failures are compared by their
 * kind and by the key they name.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AmbrellCore/rest/DiscordREST.h"
#include "AmbrellCore/rest/bodies/LogOut.h"
#include "AmbrellCore/rest/bodies/MessageReadAck.h"
#include "AmbrellCore/rest/bodies/NewMessage.h"
#include "tests/support/DecodingChecks.h"

using namespace ambrell;

namespace {

// A component type known just to this test: Component accepts it, and codingFields supplies the
// key and member to write.
struct Button {
  std::string custom_id;
  static constexpr auto codingFields() { return std::tuple{json::field("custom_id", &Button::custom_id)}; }
};

// Holds a double so that a component can carry a number JSON has no way to write.
struct NotFinite {
  double value;
  static constexpr auto codingFields() { return std::tuple{json::field("value", &NotFinite::value)}; }
};

// The common base of the "reply" and "components last" cases, so a change here alters both
// expected strings.
NewMessage reply() {
  NewMessage message;
  message.content = "see above";
  message.tts = false;
  message.allowed_mentions = AllowedMentions{.parse = std::vector{AllowedMentionTypes::user}, .replied_user = false};
  message.message_reference = MessageReference{.message_id = "2", .guild_id = "3"};
  return message;
}

// Fields left unset produce no key, not a null.
TEST(RequestBodies, NewMessageWritesOnlyPresentFieldsInItsOrder) {
  NewMessage withFiles;
  withFiles.content = "two files";
  withFiles.tts = false;
  withFiles.attachments = std::vector<NewAttachment>{{"0", "a.png"}, {"1", "b.txt"}};

  // Components are assigned before the sticker ids, flags and embeds but must be written after
  // them: the order comes from the type, not from the assignments.
  NewMessage everything = reply();
  everything.components = std::vector<Component>{Button{"go"}};
  everything.sticker_ids = std::vector<std::string>{"9"};
  everything.flags = 4;
  everything.embeds = std::vector<Embed>{Embed{.title = "t"}};

  // A list that is present but empty is still written, as [], unlike one that was never set.
  NewMessage emptyAttachments;
  emptyAttachments.content = "x";
  emptyAttachments.attachments = std::vector<NewAttachment>{};

  const struct {
    const char* name;
    NewMessage message;
    std::string json;
  } cases[] = {
      {"content only", NewMessage{.content = "hi"}, R"({"content":"hi"})"},
      {"composer text", NewMessage{.content = "hello", .tts = false}, R"({"content":"hello","tts":false})"},
      {"reply", reply(),
       R"({"content":"see above","tts":false,"allowed_mentions":{"parse":["users"],"replied_user":false},)"
       R"("message_reference":{"message_id":"2","guild_id":"3"}})"},
      {"files", withFiles,
       R"({"content":"two files","tts":false,"attachments":[{"id":"0","filename":"a.png"},{"id":"1","filename":"b.txt"}]})"},
      {"empty attachments", emptyAttachments, R"({"content":"x","attachments":[]})"},
      {"components last", everything,
       R"({"content":"see above","tts":false,"embeds":[{"title":"t"}],"allowed_mentions":{"parse":["users"],)"
       R"("replied_user":false},"message_reference":{"message_id":"2","guild_id":"3"},"sticker_ids":["9"],)"
       R"("flags":4,"components":[{"custom_id":"go"}]})"},
  };
  for (const auto& each : cases) EXPECT_EQ(DiscordREST::encoder.encode(each.message), each.json) << each.name;
}

TEST(RequestBodies, AComponentThatCannotBeWrittenFailsTheMessage) {
  // Dividing 1.0 by 0.0 gives infinity. The failure inside the component must surface from
  // encoding the whole message, not leave a gap in the JSON.
  NewMessage message{.content = "x", .components = std::vector<Component>{NotFinite{1.0 / 0.0}}};
  EXPECT_THROW(DiscordREST::encoder.encode(message), EncodingError);
}

// An absent provider is written as null, and when read, a missing key and a null both give an
// empty value.
TEST(RequestBodies, LogOutAlwaysWritesBothKeys) {
  EXPECT_EQ(DiscordREST::encoder.encode(LogOut{}), R"({"provider":null,"voip_provider":null})");
  EXPECT_EQ(DiscordREST::encoder.encode(LogOut{"p", std::nullopt}), R"({"provider":"p","voip_provider":null})");
  EXPECT_EQ(DiscordREST::decoder.decode<LogOut>(R"({"voip_provider":null})"), LogOut{});
}

TEST(RequestBodies, MessageReadAckWritesTheTokenOnlyWhenPresent) {
  EXPECT_EQ(DiscordREST::encoder.encode(MessageReadAck{}), "{}");
  EXPECT_EQ(DiscordREST::encoder.encode(MessageReadAck{"t"}), R"({"token":"t"})");
  // No key, a null and an unknown key all decode to the same empty acknowledgement.
  for (const char* json : {"{}", R"({"token":null})", R"({"other":1})"}) {
    EXPECT_EQ(DiscordREST::decoder.decode<MessageReadAck>(json), MessageReadAck{}) << json;
  }
}

// Unknown keys and key order do not matter, but a numeric id of 0 is refused, not turned into "0".
TEST(RequestBodies, NewAttachmentNeedsBothKeysAsText) {
  EXPECT_EQ(DiscordREST::decoder.decode<NewAttachment>(R"({"filename":"a","id":"0","x":1})"), (NewAttachment{"0", "a"}));
  const DecodingError missing = tarnwick::test::decodingError<NewAttachment>(R"({"id":"0"})");
  EXPECT_EQ(missing.kind(), DecodingError::Kind::keyNotFound);
  EXPECT_EQ(missing.pathText(), "filename");
  const DecodingError number = tarnwick::test::decodingError<NewAttachment>(R"({"id":0,"filename":"a"})");
  EXPECT_EQ(number.kind(), DecodingError::Kind::typeMismatch);
  EXPECT_EQ(number.pathText(), "id");
}

}  // namespace
