/*
 * Tests the small account records: read states, guild folders, partial and unavailable guilds,
 * thread members and user settings. Most tests decode a JSON text, look at the fields whose form
 * is easily lost, such as ids sent as text or number, and then encode the record again to compare
 * it with the source. The rest feed broken input and check the error's kind and path.
 */
#include <vector>

#include "AmbrellCore/models/GuildFolderItem.h"
#include "AmbrellCore/models/GuildUnavailable.h"
#include "AmbrellCore/models/PartialGuild.h"
#include "AmbrellCore/models/ReadState.h"
#include "AmbrellCore/models/ThreadMember.h"
#include "AmbrellCore/models/UserSettings.h"
#include "tests/AmbrellCore/models/RecordTesting.h"

namespace {

TEST(ReadState, RoundTripsReadysReadState) {
  const std::string json = readFixture("models/read_state.json");
  const auto state = JSONDecoder().decode<ReadState>(json);
  EXPECT_EQ(state.version, 1573);
  EXPECT_FALSE(state.partial);
  // An ASSERT rather than an EXPECT, because it leaves the test at once and so keeps the indexes 0
  // to 2 below in range.
  ASSERT_EQ(state.entries.size(), 3u);
  EXPECT_EQ(state.entries[0].last_message_id->stringValue(), "1004134628106715186");
  EXPECT_EQ(state.entries[0].last_pin_timestamp, parseISO8601("1970-01-01T00:00:00Z"));
  // The service sends "nothing read" as the number 0, and it is written back as a number.
  EXPECT_TRUE(state.entries[1].last_message_id->isNumber());
  // A present 0 and a missing id are different states: entry 1 holds the number 0, entry 2 holds
  // no id at all.
  EXPECT_EQ(state.entries[1].last_message_id->intValue(), 0);
  EXPECT_EQ(state.entries[1].mention_count, 2);
  EXPECT_FALSE(state.entries[2].last_message_id);

  // The paths in braces name the places where the written JSON is expected to differ from the
  // fixture; extend the list only for keys the record does not hold.
  expectSameJSON(json, JSONEncoder().encode(state),
                 {"entries/0/flags", "entries/2/read_state_type", "entries/2/badge_count", "entries/2/last_acked_id"});

  const struct {
    const char* json;
    Kind kind;
    const char* path;
  } cases[] = {
      {R"({"partial":false,"version":1})", Kind::keyNotFound, "entries"},
      {R"({"entries":[],"version":1})", Kind::keyNotFound, "partial"},
      {R"({"entries":[{"last_message_id":"1"}],"partial":false,"version":1})", Kind::keyNotFound, "entries/0/id"},
      {R"({"entries":[{"id":"1","last_message_id":true}],"partial":false,"version":1})", Kind::typeMismatch,
       "entries/0/last_message_id"},
  };
  // Inside the loop `json` is the text of the case and hides the fixture of the same name above.
  for (const auto& [json, kind, path] : cases) expectDecodingError<ReadState>(json, kind, path);
}

TEST(ReadStateEntry, BuiltAndUpdatedEntriesKeepTheMessageIdAsText) {
  // parseISO8601 gives an optional, and dereferencing an empty one is undefined, so this literal
  // has to stay parseable.
  const Date pinned = *parseISO8601("2023-03-01T18:21:09Z");
  const auto entry = ReadState::Entry::make("41771983423143937", "155117677105512449", pinned, 3);
  EXPECT_FALSE(entry.last_message_id->isNumber());
  EXPECT_EQ(entry.last_message_id->stringValue(), "155117677105512449");
  EXPECT_FALSE(ReadState::Entry::make("1", std::nullopt, std::nullopt, std::nullopt).last_message_id);

  const auto fromNumber = JSONDecoder().decode<ReadState::Entry>(R"({"id":"1","last_message_id":0,"mention_count":4})");
  // updatingLastMessage returns a changed copy. The id turns from the number 0 into text,
  // mention_count 4 is carried over, and the last check of this test shows that the source entry
  // still holds its number.
  const auto updated = fromNumber.updatingLastMessage("155117677105512450");
  EXPECT_EQ(JSONEncoder().encode(updated), R"({"id":"1","last_message_id":"155117677105512450","mention_count":4})");
  // The id must be converted as a 64-bit integer. Doubles of this size are 32 apart, so going
  // through one would give 155117677105512448 instead of 155117677105512450.
  EXPECT_EQ(updated.last_message_id->intValue(), 155117677105512450);
  EXPECT_TRUE(fromNumber.last_message_id->isNumber());
}

TEST(GuildFolderItem, ReadsTheFourKeysAndIsBuiltFromThem) {
  // A folder id is text and may be negative, and a folder can also come with null for id, name and
  // color.
  const auto folders = JSONDecoder().decode<std::vector<GuildFolderItem>>(
      R"([{"id":"-5219475","name":"Friends","guild_ids":["41771983423143936","81384788765712384"],"color":5793266},)"
      R"({"id":null,"name":null,"guild_ids":["613425648685547541"],"color":null}])");
  ASSERT_EQ(folders.size(), 2u);
  // The extra parentheses keep the commas inside the braces from splitting the macro's arguments.
  EXPECT_EQ(folders[0], (GuildFolderItem{"-5219475", "Friends", {"41771983423143936", "81384788765712384"}, 5793266}));
  EXPECT_EQ(folders[1], (GuildFolderItem{std::nullopt, std::nullopt, {"613425648685547541"}, std::nullopt}));
  // Null fields were read as absent, so they are left out on writing instead of coming back as
  // null.
  EXPECT_EQ(JSONEncoder().encode(folders[1]), R"({"guild_ids":["613425648685547541"]})");

  expectDecodingError<GuildFolderItem>(R"({"id":"1"})", Kind::keyNotFound, "guild_ids");
  expectDecodingError<GuildFolderItem>(R"({"guild_ids":[],"color":"#fff"})", Kind::typeMismatch, "color");
}

TEST(PartialGuild, RoundTripsAnEntryOfTheGuildList) {
  const std::string json =
      R"({"id":"41771983423143936","name":"Tarnwick Testers","icon":"a_1269e74af4df7417b13759eae50c83dc",)"
      R"("banner":null,"owner":false,"permissions":"2248473465835073","features":["COMMUNITY","NEWS"],)"
      R"("approximate_member_count":3268,"approximate_presence_count":784})";
  const auto guild = JSONDecoder().decode<PartialGuild>(json);
  // The JSON carries permissions as a text of decimal digits, which is read into an unsigned
  // number.
  EXPECT_EQ(guild.permissions->rawValue, 2248473465835073u);
  EXPECT_EQ(guild.owner, false);
  expectSameJSON(json, JSONEncoder().encode(guild), {"approximate_member_count", "approximate_presence_count"});
  expectDecodingError<PartialGuild>(R"({"id":"1"})", Kind::keyNotFound, "name");
}

TEST(GuildEvents, GuildUnavailableAndThreadMemberRoundTrip) {
  // The second text has no `unavailable` key and must be written without one, so absence may not
  // be turned into false.
  for (const char* json : {R"({"id":"41771983423143936","unavailable":true})", R"({"id":"41771983423143936"})"}) {
    EXPECT_EQ(JSONEncoder().encode(JSONDecoder().decode<GuildUnavailable>(json)), json);
  }
  expectDecodingError<GuildUnavailable>(R"({"unavailable":true})", Kind::keyNotFound, "id");

  const std::string member =
      R"({"id":"1004134473395240960","user_id":"80351110224678912",)"
      R"("join_timestamp":"2022-08-01T10:00:00.123456+00:00","flags":1,"muted":false})";
  const auto thread = JSONDecoder().decode<ThreadMember>(member);
  // The two texts differ only in writing the zero offset as +00:00 or Z, and all six fractional
  // digits take part on both sides.
  EXPECT_EQ(thread.join_timestamp, parseISO8601("2022-08-01T10:00:00.123456Z"));
  expectSameJSON(member, JSONEncoder().encode(thread), {"muted"});
  expectDecodingError<ThreadMember>(R"({"id":"1","flags":0})", Kind::keyNotFound, "join_timestamp");
  expectDecodingError<ThreadMember>(R"({"join_timestamp":"2022-08-01T10:00:00Z"})", Kind::keyNotFound, "flags");
}

TEST(UserSettings, ReadsAnyObjectAndNothingElse) {
  // The result is dropped on purpose: the check is that decoding an object with arbitrary content
  // does not fail.
  JSONDecoder().decode<UserSettings>(
      R"({"theme":"dark","guild_folders":[{"id":12,"guild_ids":["1"]}],"status":"dnd"})");
  EXPECT_EQ(JSONEncoder().encode(UserSettings{}), "{}");
  expectDecodingError<UserSettings>("[]", Kind::typeMismatch, "");
  // An empty path means the top-level value itself. Null counts as a missing value, whereas the
  // array above is a value of the wrong type.
  expectDecodingError<UserSettings>("null", Kind::valueNotFound, "");
}

}  // namespace
