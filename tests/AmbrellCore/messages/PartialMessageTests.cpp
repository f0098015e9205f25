/*
 * Covers message edits, which carry only some of a message's keys, how they are merged into a
 * stored message, and the outgoing form of a message. An edit is decoded into a partial message in
 * which a missing key stays distinct from an empty or false one. Merging depends on that
 * difference: an absent field keeps the stored value and a present one replaces it, except for a
 * group of fields that stay as stored. The merge tests use a fixture that builds a fresh stored
 * message for each test and turns extra keys into an edit.
 */
#include <gtest/gtest.h>

#include "AmbrellCore/messages/OutgoingMessage.h"
#include "AmbrellCore/messages/PartialMessage.h"
#include "tests/support/DecodingChecks.h"
#include "tests/support/Fixtures.h"
#include "tests/support/JSONExpectations.h"
#include "tests/support/MessageJSON.h"

using namespace ambrell;
using tarnwick::test::expectDecodingError;
using tarnwick::test::readFixture;
using tarnwick::test::messageJSON;
using tarnwick::test::reencoded;
using Kind = DecodingError::Kind;

namespace {

PartialMessage partial(std::string_view json) { return JSONDecoder().decode<PartialMessage>(json); }

TEST(PartialMessage, AnEditOfOnlyItsTwoIdsHoldsNothingElse) {
  const auto edit = partial(R"({"id":"1","channel_id":"2"})");
  EXPECT_FALSE(edit.author);
  EXPECT_FALSE(edit.content);
  EXPECT_FALSE(edit.attachments);
  EXPECT_FALSE(edit.type);
  EXPECT_FALSE(edit.referenced_message);
  // The two ids alone come back, so the encoder writes no null or default for the fields an edit
  // leaves out.
  EXPECT_EQ(JSONEncoder().encode(edit), R"({"id":"1","channel_id":"2"})");
}

TEST(PartialMessage, HoldsExactlyWhatTheEditCarries) {
  // null is absent; an empty list and false are present; "call" is no key of the edit form
  EXPECT_EQ(reencoded<PartialMessage>(
                R"({"id":"1","channel_id":"2","content":null,"embeds":[],"pinned":false,"type":19,)"
                R"("call":{"participants":[]},"flags":0})"),
            R"({"id":"1","channel_id":"2","embeds":[],"pinned":false,"type":19,"flags":0})");
  // a full message reads as an edit of every field
  const auto full = partial(readFixture("messages/reply-chain.json"));
  ASSERT_TRUE(full.referenced_message);
  // The field is an optional around a shared pointer, so it takes one dereference for the optional
  // and the arrow for the message.
  EXPECT_EQ((*full.referenced_message)->id(), "1090");
  EXPECT_EQ(full.type, MessageType::reply);
}

TEST(PartialMessage, ReadingFailures) {
  // Only the two ids are required in an edit. A message nested in it is still a full message,
  // though, so leaving out its author fails the edit, with the path going through
  // referenced_message.
  const struct {
    std::string json;
    Kind kind;
    const char* path;
  } cases[] = {
      {R"({"channel_id":"2"})", Kind::keyNotFound, "id"},
      {R"({"id":"1","channel_id":null})", Kind::valueNotFound, "channel_id"},
      {R"({"id":"1","channel_id":"2","type":"13"})", Kind::typeMismatch, "type"},
      {R"({"id":"1","channel_id":"2","pinned":"yes"})", Kind::typeMismatch, "pinned"},
      {R"({"id":"1","channel_id":"2","referenced_message":)" + messageJSON({}, {"author"}) + "}", Kind::keyNotFound,
       "referenced_message/author"},
  };
  for (const auto& [json, kind, path] : cases) {
    SCOPED_TRACE(json);
    expectDecodingError<PartialMessage>(json, kind, path);
  }
}

// GoogleTest constructs a new fixture object for each test, so a merge that wrongly changed the
// stored message could not affect another test.
class MessageMerge : public testing::Test {
 protected:
  // A stored message with call data, a reference and a webhook, which no edit may change.
  std::shared_ptr<Message> stored = JSONDecoder().decode<std::shared_ptr<Message>>(messageJSON({
      {"content", "\"before\""},
      {"pinned", "true"},
      {"embeds", R"([{"title":"link preview"}])"},
      {"flags", "4"},
      {"webhook_id", "\"600\""},
      {"message_reference", R"({"message_id":"9"})"},
      {"call", R"({"participants":["10"]})"},
  }));

  // The extra keys are pasted in after the two ids, so a non-empty argument has to begin with a
  // comma. Passing ,"flags":0 gives {"id":"1","channel_id":"2","flags":0}. Both ids are the same
  // in every edit.
  std::shared_ptr<Message> merged(std::string_view editKeys) const {
    return stored->mergingWithPartialMsg(partial(std::string(R"({"id":"1","channel_id":"2")") + std::string(editKeys) + "}"));
  }
};

TEST_F(MessageMerge, AnAbsentFieldKeepsTheStoredValueCallDataIncluded) {
  // The edit has no call key to carry, so the call data in the result can only come from the
  // stored message.
  const auto result = merged(R"(,"content":"after","edited_timestamp":"2024-05-01T12:05:00Z")");
  EXPECT_EQ(result->content(), "after");
  EXPECT_TRUE(result->edited_timestamp());
  EXPECT_TRUE(result->pinned());
  EXPECT_EQ(result->embeds().size(), 1u);
  EXPECT_EQ(result->flags(), 4);
  ASSERT_TRUE(result->call());
  EXPECT_EQ(result->call()->participants, std::vector<std::string>{"10"});
  // the stored message is a different object and keeps its values
  EXPECT_NE(result, stored);
  // Merging must not write through to the stored message, which other holders of the pointer may
  // still be reading.
  EXPECT_EQ(stored->content(), "before");
  EXPECT_FALSE(stored->edited_timestamp());
}

TEST_F(MessageMerge, APresentEmptyListFalseOrZeroReplacesTheStoredValue) {
  // Each value here is empty, false or zero, so a merge that tested the value and not its presence
  // would keep the old one, for example flags 4 instead of 0.
  const auto result = merged(R"(,"embeds":[],"pinned":false,"flags":0,"mentions":[],"reactions":[])");
  EXPECT_TRUE(result->embeds().empty());
  EXPECT_FALSE(result->pinned());
  EXPECT_EQ(result->flags(), 0);
  // Reactions are optional in the message itself, so an empty list must arrive as present and
  // empty, not as absent.
  ASSERT_TRUE(result->reactions());
  EXPECT_TRUE(result->reactions()->empty());
  EXPECT_EQ(result->content(), "before");
}

TEST_F(MessageMerge, TheIdsTimeWebhookTypeAndReferenceStayTheStoredMessages) {
  // The edit offers a different value for each of these fields. Only the author is taken over; the
  // rest keep what the stored message had.
  const auto result = merged(R"(,"guild_id":"77","timestamp":"2030-01-01T00:00:00Z","webhook_id":"601","type":19,)"
                             R"("message_reference":{"message_id":"8"},"author":{"id":"11","username":"grace","discriminator":"0"})");
  EXPECT_EQ(result->id(), "1");
  // The stored message has no guild id, and the 77 in the edit does not fill the gap.
  EXPECT_FALSE(result->guild_id());
  EXPECT_EQ(result->timestamp(), stored->timestamp());
  EXPECT_EQ(result->webhook_id(), "600");
  EXPECT_EQ(result->type(), MessageType::defaultMsg);
  EXPECT_EQ(result->message_reference()->message_id, "9");
  // The author is the counter-check: it shows that the edit was applied and not ignored as a
  // whole.
  EXPECT_EQ(result->author().id, "11");
}

TEST_F(MessageMerge, AnEditedPartReplacesTheStoredOneAndEachMessageKeepsItsOwn) {
  const auto result = merged(R"(,"member":{"nick":"after","roles":[],"joined_at":"2021-01-01T00:00:00.000Z",)"
                             R"("deaf":false,"mute":false},"thread":{"id":"900","type":11,"name":"Notes"})");
  ASSERT_TRUE(result->member());
  EXPECT_EQ(result->member()->nick, "after");
  ASSERT_TRUE(result->thread());
  EXPECT_EQ(result->thread()->name, "Notes");
  // The stored message had neither part and must not gain one from the merge.
  EXPECT_FALSE(stored->member());
  EXPECT_FALSE(stored->thread());
  // the parts the edit does not carry are copied, not shared
  ASSERT_TRUE(result->message_reference() && result->call());
  // The addresses are compared because equal contents would not reveal sharing. With a shared
  // part, a later change to one message could show in the other.
  EXPECT_NE(&*result->message_reference(), &*stored->message_reference());
  EXPECT_NE(&*result->call(), &*stored->call());
}

TEST(OutgoingMessage, OnlyContentIsRequired) {
  // A null optional key is dropped on writing, as it is in received messages.
  EXPECT_EQ(reencoded<OutgoingMessage>(R"({"content":"hi","tts":null})"), R"({"content":"hi"})");
  // The keys stand in the order the encoder writes them, so the text can be compared as it is.
  // Both embeds and embed are given, and neither replaces the other.
  const std::string full =
      R"({"content":"hi","tts":true,"embeds":[{"title":"a"}],"embed":{"title":"b"},"allowed_mentions":{"parse":[]},)"
      R"("message_reference":{"message_id":"1"},"components":[{"type":2}],"sticker_ids":["3"],"flags":64})";
  EXPECT_EQ(reencoded<OutgoingMessage>(full), full);
  // Leaving content out and sending it as null both fail, but with different error kinds.
  expectDecodingError<OutgoingMessage>(R"({"tts":false})", Kind::keyNotFound, "content");
  expectDecodingError<OutgoingMessage>(R"({"content":null})", Kind::valueNotFound, "content");
}

}  // namespace
