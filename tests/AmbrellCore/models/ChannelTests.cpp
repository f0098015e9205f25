/*
 * Tests Channel and its ChannelType code. Channels are read from a fixture with one of each main
 * sort, checked field by field and written back; broken channels are checked for error kind and
 * path. ChannelType is then tested for keeping codes it has no case for, and Channel equality for
 * the few fields it looks at, with names compared as text and not as bytes.
 */
#include <vector>

#include "AmbrellCore/models/Channel.h"
#include "tests/AmbrellCore/models/RecordTesting.h"

namespace {

TEST(Channel, RoundTripsGuildChannelsDirectMessagesAndThreads) {
  const std::string json = readFixture("models/channels.json");
  const auto channels = JSONDecoder().decode<std::vector<Channel>>(json);
  // Stops the test if the fixture changes size, since the lines below index channels 0 to 4
  // directly.
  ASSERT_EQ(channels.size(), 5u);

  const Channel& general = channels[0];
  EXPECT_EQ(general.type, ChannelType::text);
  EXPECT_EQ(general.position, 6);
  ASSERT_TRUE(general.permission_overwrites);
  ASSERT_EQ(general.permission_overwrites->size(), 2u);
  EXPECT_EQ((*general.permission_overwrites)[0].deny, Permissions::viewChannel);
  // The type of an overwrite is a plain integer, which is why the text "role" is a type mismatch
  // in the failure test below.
  EXPECT_EQ((*general.permission_overwrites)[1].type, 1);
  EXPECT_EQ(general.last_pin_timestamp, parseISO8601("2023-03-01T18:21:09Z"));

  EXPECT_EQ(channels[1].type, ChannelType::voice);
  EXPECT_EQ(channels[1].bitrate, 64000);
  EXPECT_FALSE(channels[1].parent_id);
  EXPECT_EQ(channels[2].type, ChannelType::dm);
  EXPECT_EQ(channels[2].recipient_ids, (std::vector<std::string>{"82198898841029460"}));
  // A direct message has no name, which reads as an absent value and not as an empty text.
  EXPECT_FALSE(channels[2].name);
  EXPECT_EQ(channels[3].type, ChannelType::groupDM);
  EXPECT_EQ(channels[4].type, ChannelType::publicThread);
  EXPECT_EQ(channels[4].message_count, 3);

  expectSameJSON(json, JSONEncoder().encode(channels),
                 {"0/default_thread_rate_limit_per_user", "0/icon_emoji", "2/is_spam", "4/thread_metadata"});
}

TEST(Channel, FailsWithKindAndPath) {
  // Three ways to get `type` wrong give three kinds: null has no value, "0" is of another JSON
  // type, and 0.5 is a number but no integer, hence corrupted data. A date without a time is
  // corrupted as well.
  const struct {
    const char* json;
    Kind kind;
    const char* path;
  } cases[] = {
      {R"({"type":0})", Kind::keyNotFound, "id"},
      {R"({"id":"1"})", Kind::keyNotFound, "type"},
      {R"({"id":"1","type":null})", Kind::valueNotFound, "type"},
      {R"({"id":"1","type":"0"})", Kind::typeMismatch, "type"},
      {R"({"id":"1","type":0.5})", Kind::dataCorrupted, "type"},
      {R"({"id":"1","type":0,"position":"6"})", Kind::typeMismatch, "position"},
      {R"({"id":"1","type":0,"permission_overwrites":[{"id":"2","type":0,"allow":"0"}]})", Kind::keyNotFound,
       "permission_overwrites/0/deny"},
      {R"({"id":"1","type":0,"permission_overwrites":[{"id":"2","type":"role","allow":"0","deny":"0"}]})",
       Kind::typeMismatch, "permission_overwrites/0/type"},
      {R"({"id":"1","type":0,"last_pin_timestamp":"2023-03-01"})", Kind::dataCorrupted, "last_pin_timestamp"},
  };
  for (const auto& [json, kind, path] : cases) expectDecodingError<Channel>(json, kind, path);
}

TEST(ChannelType, ListedCodesReadAsTheirCasesAndOthersAsUnknownKeepingTheCode) {
  // The table covers the gap from 7 to 9 with 7, the first code past the end with 16, and negative
  // codes. -1 matters because it is also the code of an `unknown` built by hand.
  const struct {
    int64_t code;
    ChannelTypeCase kind;
  } cases[] = {
      {0, ChannelType::text},          {1, ChannelType::dm},          {2, ChannelType::voice},
      {3, ChannelType::groupDM},       {4, ChannelType::category},    {5, ChannelType::news},
      {6, ChannelType::store},         {10, ChannelType::newsThread}, {11, ChannelType::publicThread},
      {12, ChannelType::privateThread}, {13, ChannelType::stageVoice}, {14, ChannelType::directory},
      {15, ChannelType::forum},        {7, ChannelType::unknown},     {16, ChannelType::unknown},
      {99, ChannelType::unknown},      {-1, ChannelType::unknown},    {-5, ChannelType::unknown},
  };
  const JSONDecoder decoder;
  const JSONEncoder encoder;
  for (const auto& [code, kind] : cases) {
    SCOPED_TRACE(code);
    const std::string json = std::to_string(code);
    const auto type = decoder.decode<ChannelType>(json);
    EXPECT_EQ(type, kind);
    EXPECT_EQ(type.rawValue(), code);
    EXPECT_EQ(encoder.encode(type), json);
  }
  // Every unlisted code is of the case `unknown`, yet two codes stay two values; a built `unknown` is -1.
  EXPECT_EQ(ChannelType::fromRaw(7), ChannelType::unknown);
  // The case stands on the left here to check that the comparison works in both orders.
  EXPECT_EQ(ChannelType::unknown, ChannelType::fromRaw(99));
  EXPECT_NE(ChannelType::fromRaw(7), ChannelType::fromRaw(99));
  // Wrapping the case compares two ChannelType values, not a value with a case, so a built groupDM
  // must match one read from code 3.
  EXPECT_EQ(ChannelType::fromRaw(3), ChannelType(ChannelType::groupDM));
  EXPECT_EQ(ChannelType(ChannelType::unknown).rawValue(), -1);
  EXPECT_NE(ChannelType::fromRaw(1), ChannelType::groupDM);
}

TEST(Channel, EqualityComparesIdNameAndPositionOnly) {
  // Designated initialisers must follow the order in which the fields are declared, so id, type,
  // position and name cannot be swapped.
  Channel channel{.id = "1", .type = ChannelType::text, .position = 2, .name = "caf\u00e9"};
  channel.topic = "old";

  Channel retopiced = channel;
  retopiced.topic = "new";
  retopiced.last_message_id = "9";
  retopiced.nsfw = true;
  retopiced.type = ChannelType::news;
  // Four fields differ by now, type among them, and the channels still count as equal. Code that
  // must notice a new topic or last message cannot rely on ==.
  EXPECT_EQ(channel, retopiced);

  Channel decomposed = channel;
  // The same visible name in another Unicode form: é as one code point, against e followed by a
  // combining accent. A comparison of bytes would call them different.
  decomposed.name = "cafe\u0301";
  EXPECT_EQ(channel, decomposed);

  const struct {
    const char* what;
    std::optional<std::string> name;
    std::optional<int64_t> position;
    std::string id;
  } differences[] = {
      {"renamed", "cafe", 2, "1"},
      {"name removed", std::nullopt, 2, "1"},
      {"moved", "caf\u00e9", 3, "1"},
      {"position removed", "caf\u00e9", std::nullopt, "1"},
      {"another channel", "caf\u00e9", 2, "2"},
  };
  // Each row changes exactly one of the three compared fields. The name "cafe" shows that the
  // comparison treats forms of é alike but does not drop the accent.
  for (const auto& [what, name, position, id] : differences) {
    SCOPED_TRACE(what);
    Channel other = channel;
    other.name = name;
    other.position = position;
    other.id = id;
    EXPECT_NE(channel, other);
    // Checks the reverse order too, since inequality has to be symmetric, also where only one side
    // has a name or position.
    EXPECT_NE(other, channel);
  }
}

}  // namespace
