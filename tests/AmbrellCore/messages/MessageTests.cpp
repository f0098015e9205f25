/*
 * Exercises the full message type: decoding, encoding, equality, copying and the memberwise
 * constructor. Inputs come either from a stored reply-chain fixture or from messageJSON, which
 * builds a small valid message and lets a test replace or remove single keys. Encoded output is
 * compared as exact text where the key order is known, and as parsed JSON where only the keys and
 * values matter. Failure cases check the error kind together with the path to the failing key. The
 * nesting test also relies on state that outlives one decode on the same thread, so it decodes
 * again after a failure.
 */
#include <gtest/gtest.h>

#include <boost/json/parse.hpp>

#include "AmbrellCore/messages/Message.h"
#include "tests/support/DecodingChecks.h"
#include "tests/support/Fixtures.h"
#include "tests/support/JSONExpectations.h"
#include "tests/support/MessageJSON.h"

using namespace ambrell;
using tarnwick::test::decodingError;
using tarnwick::test::expectDecodingError;
using tarnwick::test::expectSameJSON;
using tarnwick::test::readFixture;
using tarnwick::test::messageJSON;
using Kind = DecodingError::Kind;

namespace {

// Decoding to a shared pointer gives the form in which a message also holds its referenced
// message, so a result can be put straight into another message. A decoding failure leaves this
// helper as an exception.
std::shared_ptr<Message> message(std::string_view json) {
  return JSONDecoder().decode<std::shared_ptr<Message>>(json);
}

// A message whose referenced_message chain holds `levels` messages, the outermost included.
std::string chainOf(int levels) {
  // The innermost message gets id 0 and each pass wraps the text so far in a new outer message.
  // For levels = 3 the ids from the outside in are 2, 1, 0, so the outermost id is levels - 1.
  std::string json = messageJSON({{"id", "\"0\""}});
  for (int level = 1; level < levels; ++level) {
    // Override values are raw JSON text, so a string has to bring its own quotes, while the nested
    // message below goes in as it is.
    const std::string id = "\"" + std::to_string(level) + "\"";
    json = messageJSON({{"id", id}, {"referenced_message", json}});
  }
  return json;
}

TEST(Message, AReplyChainOfThreeLevelsRoundTrips) {
  const std::string json = readFixture("messages/reply-chain.json");
  const auto reply = message(json);
  EXPECT_EQ(reply->type(), MessageType::reply);
  // ASSERT stops the test here, because the lines below dereference the pointer.
  ASSERT_TRUE(reply->referenced_message());
  EXPECT_EQ(reply->referenced_message()->content(), "Does the second half hold?");
  ASSERT_TRUE(reply->referenced_message()->referenced_message());
  // This reference points into the chain owned by reply, so it is valid only while reply lives.
  const auto& first = *reply->referenced_message()->referenced_message();
  EXPECT_EQ(first.id(), "1080");
  EXPECT_TRUE(first.mention_everyone());
  EXPECT_FALSE(first.referenced_message());
  EXPECT_FALSE(first.guild_id());
  ASSERT_TRUE(reply->call());
  EXPECT_EQ(reply->call()->participants, (std::vector<std::string>{"10", "11"}));
  // 3000000000 is above 2147483647, so a size read into a signed 32-bit integer would not survive.
  EXPECT_EQ(reply->attachments().at(0).size, 3000000000);
  EXPECT_EQ(reply->flags(), 4);

  // every key comes back with the value it came with, and no other key
  EXPECT_EQ(boost::json::parse(JSONEncoder().encode(reply)), boost::json::parse(json));
}

TEST(Message, ReferencedMessagesNestAtMostEightLevels) {
  // A chain of exactly the bound is still accepted; the next check goes one level over.
  EXPECT_NO_THROW(message(chainOf(Message::maxNesting)));
  std::string deepest;
  // Builds the path to the deepest message still allowed. With a bound of 8 the loop runs for
  // levels 1 to 7 and joins seven keys. The expected error path adds one more, so it points at the
  // ninth message, the first one over the bound.
  for (int level = 1; level < Message::maxNesting; ++level) deepest += deepest.empty() ? "referenced_message" : "/referenced_message";
  expectDecodingError<Message>(chainOf(Message::maxNesting + 1), Kind::dataCorrupted, deepest + "/referenced_message");
  // the count is undone after a failure, so the next frame on this thread is read in full
  EXPECT_EQ(message(chainOf(Message::maxNesting))->id(), std::to_string(Message::maxNesting - 1));
  // a hostile frame far deeper than the bound fails the same way instead of exhausting the stack
  EXPECT_EQ(decodingError<Message>(chainOf(100)).kind(), Kind::dataCorrupted);
}

TEST(Message, AbsentAndNullOptionalKeysReadAsAbsentAndAreNotWritten) {
  // Nonce is not a key the message keeps, so it has to vanish on writing just like the nulls.
  const std::string nulls = messageJSON({{"guild_id", "null"},
                                         {"member", "null"},
                                         {"edited_timestamp", "null"},
                                         {"reactions", "null"},
                                         {"components", "null"},
                                         {"sticker_items", "null"},
                                         {"referenced_message", "null"},
                                         {"call", "null"},
                                         {"nonce", "\"x\""}});
  const auto read = message(nulls);
  EXPECT_FALSE(read->guild_id());
  EXPECT_FALSE(read->member());
  EXPECT_FALSE(read->referenced_message());
  EXPECT_FALSE(read->call());
  // An exact text match works because messageJSON without overrides already has the encoder's key
  // order and value forms. A change to either side's order breaks this check.
  EXPECT_EQ(JSONEncoder().encode(read), messageJSON());
}

// Any failure inside a message fails the whole message, also through optional keys, and reports the
// first failing key in declaration order with the path to it.
TEST(Message, AFailureAnywhereFailsTheMessageAtItsPath) {
  // This user lacks a discriminator, so a failure inside a list element can be seen to carry its
  // index in the path.
  const std::string badUser = R"({"id":"10","username":"ada"})";
  // The first argument of messageJSON replaces or adds keys and the second removes them. A removed
  // required key gives keyNotFound and a null one valueNotFound. A value of the wrong JSON kind
  // gives typeMismatch, while one of the right kind that cannot be accepted, such as type 1.5,
  // gives dataCorrupted.
  const struct {
    std::string json;
    Kind kind;
    const char* path;
  } cases[] = {
      {messageJSON({}, {"author"}), Kind::keyNotFound, "author"},
      {messageJSON({{"content", "null"}}), Kind::valueNotFound, "content"},
      {messageJSON({}, {"attachments"}), Kind::keyNotFound, "attachments"},
      {messageJSON({{"id", "1"}}), Kind::typeMismatch, "id"},
      {messageJSON({{"flags", "\"4\""}}), Kind::typeMismatch, "flags"},
      {messageJSON({{"type", "\"19\""}}), Kind::typeMismatch, "type"},
      {messageJSON({{"type", "1.5"}}), Kind::dataCorrupted, "type"},
      {messageJSON({{"sticker_items", R"([{"id":"1","name":"a","format_type":"4"}])"}}), Kind::typeMismatch,
       "sticker_items/0/format_type"},
      {messageJSON({{"embeds", R"([{"type":"rich"},{"type":2}])"}}), Kind::typeMismatch, "embeds/1/type"},
      {messageJSON({{"components", R"([{"type":1},{"type":"17"}])"}}), Kind::typeMismatch, "components/1/type"},
      {messageJSON({{"activity", R"({"type":4})"}}), Kind::dataCorrupted, "activity/type"},
      {messageJSON({{"reactions", R"([{"count":1,"me":false,"emoji":null}])"}}), Kind::valueNotFound, "reactions/0/emoji"},
      {messageJSON({{"mentions", "[" + badUser + "]"}}), Kind::keyNotFound, "mentions/0/discriminator"},
      {messageJSON({{"mention_channels", R"([{"id":"1","type":0,"name":"g"}])"}}), Kind::keyNotFound,
       "mention_channels/0/guild_id"},
      {messageJSON({{"application", R"({"id":"7","name":"n","icon":null,"bot_public":true})"}}), Kind::keyNotFound,
       "application/description"},
      {messageJSON({{"referenced_message", messageJSON({}, {"author"})}}), Kind::keyNotFound,
       "referenced_message/author"},
      {messageJSON({{"call", R"({"ended_timestamp":null})"}}), Kind::keyNotFound, "call/participants"},
      // declaration order decides which of two broken keys is reported
      {messageJSON({{"call", "{}"}, {"pinned", "null"}}), Kind::valueNotFound, "pinned"},
      {messageJSON({{"type", "\"13\""}, {"tts", "1"}}), Kind::typeMismatch, "tts"},
  };
  // In the last row both type and tts hold the wrong JSON kind, and tts is reported because it is
  // declared before type.
  for (const auto& [json, kind, path] : cases) {
    SCOPED_TRACE(json);
    expectDecodingError<Message>(json, kind, path);
  }
}

TEST(Message, AKindThisClientDoesNotNameReadsAsUnknownAndIsWrittenBackAsItCame) {
  // The codes cover the gap at 13, the first code past the last named one, larger codes and a
  // negative one.
  for (const char* type : {"13", "25", "46", "68", "-1"}) {
    SCOPED_TRACE(type);
    const auto json = messageJSON({{"type", type}});
    const auto read = message(json);
    EXPECT_EQ(read->type(), MessageType::unknown);
    // The raw value must match the number received, as it is the only thing that tells two unknown
    // kinds apart.
    EXPECT_EQ(read->type().rawValue(), std::stoll(type));
    expectSameJSON(json, JSONEncoder().encode(*read));
  }
  // Named codes above the gap at 13 must still reach their own cases and not a neighbour's.
  EXPECT_EQ(message(messageJSON({{"type", "19"}}))->type(), MessageType::reply);
  EXPECT_EQ(message(messageJSON({{"type", "24"}}))->type(), MessageType::autoModAct);
}

TEST(Message, FlagsTravelAsAPlainIntegerAndAsATypedSet) {
  EXPECT_EQ(message(messageJSON({{"flags", "4"}}))->flags(), 4);
  // The typed set is decoded from a bare number, the same form that the flags key has inside a
  // message.
  const auto flags = JSONDecoder().decode<Message::Flags>("4");
  EXPECT_TRUE(flags.contains(Message::Flags::suppressEmbeds));
  EXPECT_EQ(flags, Message::Flags::suppressEmbeds);
  // bit 7 has no name and is kept
  const auto unnamed = JSONDecoder().decode<Message::Flags>("128");
  EXPECT_EQ(unnamed.rawValue, 128);
  // An unnamed bit must not be taken for a named flag, so each of the seven is tried against 128.
  for (Message::Flags named : {Message::Flags::crossposted, Message::Flags::isCrosspost, Message::Flags::suppressEmbeds,
                               Message::Flags::sourceMessageDeleted, Message::Flags::urgent, Message::Flags::hasThread,
                               Message::Flags::ephemeral}) {
    EXPECT_FALSE(unnamed.contains(named));
  }
  // Combining keeps the unnamed bit: 128 | 64 = 192.
  EXPECT_EQ(JSONEncoder().encode(unnamed | Message::Flags::ephemeral), "192");
  // The set holds eight bits, so 255 is the largest value. 256 and -1 are refused and not wrapped
  // to 0 and 255.
  EXPECT_EQ(decodingError<Message::Flags>("256").kind(), Kind::dataCorrupted);
  EXPECT_EQ(decodingError<Message::Flags>("-1").kind(), Kind::dataCorrupted);
}

TEST(Message, EqualityComparesCanonicalTextAndAttachmentIdsOnly) {
  // These two attachments share only their id, so a comparison of any other attachment field would
  // make them differ.
  const std::string attachmentA =
      R"({"id":"5","filename":"a.png","size":1,"url":"https://a.example/a","proxy_url":"https://p.example/a"})";
  const std::string attachmentAElsewhere =
      R"({"id":"5","filename":"other.png","size":99,"url":"https://a.example/b","proxy_url":"https://p.example/b"})";
  // This one repeats the name, size and addresses of the first under another id, so only an id
  // comparison tells them apart.
  const std::string attachmentB =
      R"({"id":"6","filename":"a.png","size":1,"url":"https://a.example/a","proxy_url":"https://p.example/a"})";
  // Attachment ids are compared as a sequence: the same two ids in another order make the messages
  // unequal, and so does a list against none.
  const struct {
    std::string left;
    std::string right;
    bool equal;
  } cases[] = {
      // "café" composed and decomposed
      {messageJSON({{"content", "\"caf\xC3\xA9\""}}), messageJSON({{"content", "\"cafe\xCC\x81\""}}), true},
      {messageJSON({{"content", "\"cafe\""}}), messageJSON({{"content", "\"caf\xC3\xA9\""}}), false},
      {messageJSON({{"content", "\"Hi\""}}), messageJSON({{"content", "\"hi\""}}), false},
      // other ids, authors and times do not count
      {messageJSON({{"id", "\"1\""}, {"attachments", "[" + attachmentA + "]"}}),
       messageJSON({{"id", "\"2\""},
                    {"timestamp", "\"2020-01-01T00:00:00Z\""},
                    {"author", R"({"id":"99","username":"x","discriminator":"1"})"},
                    {"attachments", "[" + attachmentAElsewhere + "]"}}),
       true},
      {messageJSON({{"attachments", "[" + attachmentA + "," + attachmentB + "]"}}),
       messageJSON({{"attachments", "[" + attachmentB + "," + attachmentA + "]"}}), false},
      {messageJSON({{"attachments", "[" + attachmentA + "]"}}), messageJSON({{"attachments", "[" + attachmentB + "]"}}),
       false},
      {messageJSON({{"attachments", "[" + attachmentA + "]"}}), messageJSON(), false},
      {messageJSON({{"content", "\"edited\""}}), messageJSON(), false},
  };
  for (const auto& [left, right, equal] : cases) {
    SCOPED_TRACE(left + " vs " + right);
    // The messages are dereferenced, since comparing the pointers would only ask whether both are
    // the same object.
    EXPECT_EQ(*message(left) == *message(right), equal);
    // The swapped comparison checks that equality is symmetric.
    EXPECT_EQ(*message(right) == *message(left), equal);
  }
}

TEST(Message, TheMemberwiseInitialiserBuildsAMessageWithoutCallData) {
  const auto read = message(readFixture("messages/reply-chain.json"));
  ASSERT_TRUE(read->call());
  // Designated initialisers must follow the declaration order of Fields, and a field left out
  // keeps its default. The source message has call data, but nothing here passes it on.
  const Message built(Message::Fields{.id = read->id(),
                                      .channel_id = read->channel_id(),
                                      .author = read->author(),
                                      .content = read->content(),
                                      .timestamp = read->timestamp(),
                                      .type = MessageType::call,
                                      .referenced_message = read});
  EXPECT_FALSE(built.call());
  // This compares pointers: the built message shares the referenced message and does not copy it.
  EXPECT_EQ(built.referenced_message(), read);
  const auto written = boost::json::parse(JSONEncoder().encode(built)).as_object();
  EXPECT_FALSE(written.contains("call"));
  EXPECT_FALSE(written.contains("guild_id"));
  // The call kind is written as code 3 even though no call data goes with it.
  EXPECT_EQ(written.at("type").as_int64(), 3);
  // an empty reference counts as none
  EXPECT_FALSE(Message(Message::Fields{.referenced_message = std::shared_ptr<Message>()}).referenced_message());
}

// The parts a message seldom carries are held out of line; each still reads, writes back and compares
// exactly as any other key, present or not.
TEST(Message, EachSeldomPartReadsAndWritesBackWhetherPresentOrNot) {
  // The fixture supplies a real value for each part below. If it lost one of these keys, full.at
  // would throw and the test would fail.
  const boost::json::object full = boost::json::parse(readFixture("messages/reply-chain.json")).as_object();
  const struct {
    std::string_view key;
    // Lambdas without captures convert to this pointer type, so each row can ask a differently
    // typed optional the same question.
    bool (*present)(const Message&);
  } parts[] = {
      {"member", [](const Message& read) { return read.member().has_value(); }},
      {"activity", [](const Message& read) { return read.activity().has_value(); }},
      {"application", [](const Message& read) { return read.application().has_value(); }},
      {"message_reference", [](const Message& read) { return read.message_reference().has_value(); }},
      {"interaction", [](const Message& read) { return read.interaction().has_value(); }},
      {"thread", [](const Message& read) { return read.thread().has_value(); }},
      {"call", [](const Message& read) { return read.call().has_value(); }},
  };
  // One message without any of the parts serves as the baseline for every row.
  const auto plain = message(messageJSON());
  for (const auto& [key, present] : parts) {
    SCOPED_TRACE(std::string(key));
    // Only one part is added at a time, so a part that is stored or written under another part's
    // key shows up at once.
    const std::string with = messageJSON({{key, boost::json::serialize(full.at(key))}});
    const auto read = message(with);
    EXPECT_TRUE(present(*read));
    // Comparing parsed objects ignores key order, so it does not matter where messageJSON places
    // the added key.
    EXPECT_EQ(boost::json::parse(JSONEncoder().encode(read)), boost::json::parse(with));
    // the part takes no part in equality
    EXPECT_TRUE(*read == *plain);

    EXPECT_FALSE(present(*plain));
    // A null part must leave the same text as a missing one, with no empty object written in its
    // place.
    const auto nulled = message(messageJSON({{key, "null"}}));
    EXPECT_FALSE(present(*nulled));
    EXPECT_EQ(JSONEncoder().encode(nulled), messageJSON());
  }
}

// The application as the service sends it now: its team's members carry a role and no permissions.
TEST(Message, AMessageWhoseApplicationsTeamMembersCarryNoPermissionsReads) {
  const auto read = message(messageJSON(
      {{"application",
        R"({"id":"7","name":"Helper","description":"d","bot_public":true,"bot_require_code_grant":false,)"
        R"("summary":"","verify_key":"k","team":{"id":"t","name":"T","owner_user_id":"10","members":[)"
        R"({"membership_state":2,"role":"admin","team_id":"t","user":{"id":"10","username":"ada","discriminator":"0"}}]}})"}}));
  // Both optionals are checked before the team is dereferenced further down.
  ASSERT_TRUE(read->application() && read->application()->team);
  ASSERT_EQ(read->application()->team->members.size(), 1u);
  // Missing permissions must read as absent; were the key required, the whole message would fail
  // because of one team member.
  EXPECT_FALSE(read->application()->team->members[0].permissions);
}

TEST(Message, ACopyHoldsPartsOfItsOwn) {
  const std::string json = readFixture("messages/reply-chain.json");
  const auto original = message(json);
  // A shallow copy would pass the text comparison below, which is why the addresses of the member
  // parts are compared as well.
  Message copy = *original;
  ASSERT_TRUE(copy.member() && copy.interaction() && copy.thread() && copy.call());
  EXPECT_NE(&*copy.member(), &*original->member());
  EXPECT_EQ(JSONEncoder().encode(copy), JSONEncoder().encode(original));

  // Each setter runs on the copy only: a replaced member, a cleared interaction, a thread set from
  // an empty optional and new call data. The original has to come through unchanged.
  copy.set_member(Member{.nick = std::string("Someone else")});
  copy.set_interaction(std::nullopt);
  // a part held inline elsewhere is handed over as it is
  copy.set_thread(std::optional<Channel>());
  copy.set_call(std::optional<CallMessageComponent>(CallMessageComponent{.participants = {"12"}}));
  EXPECT_EQ(copy.member()->nick, "Someone else");
  EXPECT_FALSE(copy.interaction());
  EXPECT_FALSE(copy.thread());
  EXPECT_EQ(copy.call()->participants, std::vector<std::string>{"12"});
  // If the copy shared its parts, the new nickname would show up here.
  EXPECT_EQ(original->member()->nick, "Countess");
  // The whole original is compared with its source text to catch a change in the parts not checked
  // one by one.
  EXPECT_EQ(boost::json::parse(JSONEncoder().encode(original)), boost::json::parse(json));
}

TEST(Message, MentionsTellsWhetherAUserIsMentioned) {
  const auto mentioning = message(messageJSON(
      {{"mentions", R"([{"id":"11","username":"grace","discriminator":"0"},{"id":"12","username":"b","discriminator":"0"}])"}}));
  EXPECT_TRUE(mentioning->mentions("12"));
  // "1" begins both mentioned ids, so this fails if ids are matched by prefix and not as a whole.
  EXPECT_FALSE(mentioning->mentions("1"));
  // Asking about no user gives false and does not match just anyone.
  EXPECT_FALSE(mentioning->mentions(std::nullopt));
  EXPECT_FALSE(message(messageJSON())->mentions(""));
}

}  // namespace
