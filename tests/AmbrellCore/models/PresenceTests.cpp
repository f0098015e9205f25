/*
 * Exercises presences as they arrive, both in a merged list and as single updates, and activities
 * as they are sent out again. The tests decode fixtures or inline JSON, inspect the fields and
 * encode the result to see what is kept. Running through them is a split between tolerance and
 * strictness: an unknown activity code is kept and an unreadable activity is dropped with a log
 * entry, while damage to the presence itself makes the whole decode fail. Updates go through the
 * same activity rule before they are turned into a presence.
 */
#include <vector>

#include "AmbrellCore/models/ActivityOutgoing.h"
#include "AmbrellCore/models/Presence.h"
#include "AmbrellCore/models/PresenceUpdate.h"
#include "tests/AmbrellCore/models/RecordTesting.h"
#include "tests/support/CapturedLog.h"

using tarnwick::test::CapturedLog;

namespace {

// Each size assertion that uses ASSERT guards the indexing after it: with a shorter list the test
// has to stop, since reading past the end would be undefined.
TEST(Presence, RoundTripsTheMergedPresencesOfReadySupplemental) {
  const std::string json = readFixture("models/presences.json");
  const auto presences = JSONDecoder().decode<std::vector<Presence>>(json);
  ASSERT_EQ(presences.size(), 3u);

  const Presence& friendOnline = presences[0];
  EXPECT_EQ(friendOnline.status, PresenceStatus::online);
  // The braces fill the fields in declaration order, and an empty slot stands for a kind of client
  // that reported no status.
  EXPECT_EQ(friendOnline.client_status, (PresenceClientStatus{PresenceStatus::online, PresenceStatus::idle, {}}));
  ASSERT_EQ(friendOnline.activities.size(), 2u);
  EXPECT_EQ(friendOnline.activities[0].type, ActivityType::custom);
  EXPECT_EQ(friendOnline.activities[0].state, "brb \u2615");
  EXPECT_EQ(friendOnline.activities[1].type, ActivityType::listening);
  // Start and end are whole numbers that need 64 bits: 1714557215000 is far beyond a 32-bit
  // integer.
  EXPECT_EQ(friendOnline.activities[1].timestamps, (ActivityTimestamps{1714557000000, 1714557215000}));

  const Activity& game = presences[1].activities[0];
  EXPECT_EQ(game.party->size, (std::vector<int64_t>{2, 5}));
  EXPECT_EQ(game.buttons, (std::vector<std::string>{"Watch", "Join"}));
  EXPECT_EQ(presences[1].activities[1].type, ActivityType::streaming);
  EXPECT_TRUE(presences[2].activities.empty());

  // The paths listed are fields of single activities that the comparison is told to excuse, so a
  // field newly lost elsewhere still shows up.
  expectSameJSON(json, JSONEncoder().encode(presences),
                 {"0/activities/0/id", "0/activities/1/id", "0/activities/1/sync_id", "0/activities/1/session_id",
                  "1/activities/0/platform"});
}

// The kind and the raw code are kept apart: code 6 compares equal to unknown, yet rawValue still
// gives 6. Losing the number would make it impossible to send the activity back unchanged.
TEST(Presence, AnUnknownActivityKindKeepsItsCodeAndSinksNothing) {
  const std::string json =
      R"([{"user_id":"1","status":"online","client_status":{"desktop":"online"},"activities":[)"
      R"({"type":6,"name":"Hang Status","state":"chilling","created_at":1714557600000},)"
      R"({"type":5,"name":"Arena","created_at":1714557600000}]}])";
  const auto presences = JSONDecoder().decode<std::vector<Presence>>(json);
  const Activity& hang = presences[0].activities[0];
  EXPECT_EQ(hang.type, ActivityType::unknown);
  EXPECT_EQ(hang.type.rawValue(), 6);
  EXPECT_EQ(presences[0].activities[1].type, ActivityType::competing);
  // The comparison is on exact text, so it also fixes the key order name, type, created_at, state,
  // and shows that absent optional fields are left out rather than written as null.
  EXPECT_EQ(JSONEncoder().encode(ActivityOutgoing::fromActivity(hang)),
            R"({"name":"Hang Status","type":6,"created_at":1714557600000,"state":"chilling"})");
}

// Each time is read on its own, so one object may mix the forms: the first activity has its start
// as a string and its end as a number. The second has no end at all and still reads.
TEST(Presence, ActivityTimesReadFromNumbersAndFromDecimalText) {
  const std::string json =
      R"({"user_id":"1","status":"online","client_status":{},"activities":[)"
      R"({"type":0,"name":"Game","created_at":"1714557600000","timestamps":{"start":"1714557000000","end":1714560000000}},)"
      R"({"type":2,"name":"Music","created_at":1714557600001,"timestamps":{"start":1714557000001}}]})";
  const auto presence = JSONDecoder().decode<Presence>(json);
  ASSERT_EQ(presence.activities.size(), 2u);
  EXPECT_EQ(presence.activities[0].created_at, 1714557600000);
  EXPECT_EQ(presence.activities[0].timestamps->start, 1714557000000);
  EXPECT_EQ(presence.activities[0].timestamps->end, 1714560000000);
  EXPECT_EQ(presence.activities[1].created_at, 1714557600001);
  // Written back as numbers, whichever form they came in.
  EXPECT_EQ(JSONEncoder().encode(presence.activities[0].timestamps),
            R"({"start":1714557000000,"end":1714560000000})");
}

// The broken activity comes first and a good one follows, which proves that reading goes on after
// a failure. Note that an optional part may be missing but not malformed: a bad timestamps start
// or party size costs the whole activity, not just that part.
TEST(Presence, AnActivityThatCannotBeReadIsLeftOutAloneAndLogged) {
  const std::string start = R"({"user_id":"1","status":"online","client_status":{},"activities":[)";
  const std::string readable = R"({"type":4,"name":"Custom Status","state":"brb","created_at":1})";
  const struct {
    std::string activity;
    const char* kind;
    const char* path;
  } cases[] = {
      {R"({"type":0,"name":"Game"})", "keyNotFound", "activities/0/created_at"},
      {R"({"type":0,"name":"Game","created_at":"soon"})", "dataCorrupted", "activities/0/created_at"},
      {R"({"type":0,"name":"Game","created_at":"1.5"})", "dataCorrupted", "activities/0/created_at"},
      {R"({"type":0,"name":"Game","created_at":1,"timestamps":{"start":"yesterday"}})", "dataCorrupted",
       "activities/0/timestamps/start"},
      {R"({"type":"0","name":"Game","created_at":1})", "typeMismatch", "activities/0/type"},
      {R"({"type":0,"created_at":1})", "keyNotFound", "activities/0/name"},
      {R"({"type":0,"name":"Game","created_at":1,"party":{"size":["2"]}})", "typeMismatch",
       "activities/0/party/size/0"},
  };
  for (const auto& [activity, kind, path] : cases) {
    SCOPED_TRACE(activity);
    // A new capture for each case, so that a message logged by an earlier case cannot satisfy the
    // check for this one.
    CapturedLog log;
    const auto presence = JSONDecoder().decode<Presence>(start + activity + "," + readable + "]}");
    // One survivor out of two. This must stop the test on failure, as the next line indexes the
    // list.
    ASSERT_EQ(presence.activities.size(), 1u);
    EXPECT_EQ(presence.activities[0].name, "Custom Status");
    // The log text is matched literally as error=kind path=path, so a change to that wording
    // breaks these cases. The path counts from the presence, for example
    // activities/0/party/size/0.
    EXPECT_TRUE(log.contains(std::string("error=") + kind + " path=" + path)) << log.text();
  }
  // The same rule holds for a presence update, which becomes a presence with what could be read.
  const auto update = JSONDecoder().decode<PresenceUpdate>(
      R"({"user":{"id":"1"},"status":"idle","client_status":{},"activities":[{"name":"Game"},)" + readable + "]}");
  // The entry with only a name lacks required fields and is dropped; the good one after it
  // remains.
  ASSERT_EQ(update.activities.size(), 1u);
  EXPECT_EQ(update.activities[0].name, "Custom Status");
}

// These are the faults that are not absorbed. The list of activities has to be present and has to
// be an array, even though its elements may be bad, and client_status has to be present even if it
// is an empty object.
TEST(Presence, FailsWithKindAndPath) {
  const struct {
    std::string json;
    Kind kind;
    const char* path;
  } cases[] = {
      // an activity list that is no list still fails the presence
      {R"([{"user_id":"1","status":"online","client_status":{},"activities":{}}])", Kind::typeMismatch,
       "0/activities"},
      // a status of another JSON kind; a text this client does not name reads (OpenCodesTests.cpp)
      {R"([{"user_id":"1","status":1,"client_status":{},"activities":[]}])", Kind::typeMismatch, "0/status"},
      {R"([{"user_id":"1","status":"online","client_status":{"web":true},"activities":[]}])", Kind::typeMismatch,
       "0/client_status/web"},
      {R"([{"user_id":"1","status":"online","activities":[]}])", Kind::keyNotFound, "0/client_status"},
      {R"([{"user_id":"1","status":"online","client_status":{}}])", Kind::keyNotFound, "0/activities"},
  };
  // The records sit in an array here, so each expected path begins with the index 0.
  for (const auto& [json, kind, path] : cases) expectDecodingError<std::vector<Presence>>(json, kind, path);
}

// Ties together four views of each status: its place in the case list, its raw text, the lookup
// from text and the encoded JSON.
TEST(PresenceStatus, TextsAreExactAndInDeclarationOrder) {
  const std::pair<PresenceStatus, const char*> statuses[] = {{PresenceStatus::idle, "idle"},
                                                             {PresenceStatus::dnd, "dnd"},
                                                             {PresenceStatus::online, "online"},
                                                             {PresenceStatus::offline, "offline"},
                                                             {PresenceStatus::invisible, "invisible"}};
  // Both lists are walked with one index, so swapping two entries in the case table fails here
  // even if their texts are still right.
  const auto listed = jsonEnumCases(PresenceStatusCase{}).cases;
  for (std::size_t index = 0; index < std::size(statuses); ++index) {
    const auto& [status, text] = statuses[index];
    EXPECT_EQ(status, listed[index].first);
    EXPECT_EQ(status.rawValue(), text);
    EXPECT_EQ(json::enumFromRaw<PresenceStatusCase>(text), status.kind());
    EXPECT_EQ(JSONEncoder().encode(status), "\"" + std::string(text) + "\"");
  }
  // The lookup is case-sensitive and has no fallback: "Online" and the empty string give nullopt,
  // and it is for the caller to decide what that means.
  EXPECT_EQ(json::enumFromRaw<PresenceStatusCase>("Online"), std::nullopt);
  EXPECT_EQ(json::enumFromRaw<PresenceStatusCase>(""), std::nullopt);
}

// An update nests the id inside a user object, whereas a presence holds it flat as user_id. The
// conversion has to move it across and carry status, client status and activities along unchanged.
TEST(PresenceUpdate, ReadsTheGatewayPayloadAndBecomesAPresence) {
  const auto update = JSONDecoder().decode<PresenceUpdate>(readFixture("models/presence_update.json"));
  EXPECT_EQ(update.user.id, "82198898841029460");
  EXPECT_EQ(update.guild_id, "41771983423143936");

  const Presence presence = Presence::fromUpdate(update);
  EXPECT_EQ(presence.user_id, "82198898841029460");
  EXPECT_EQ(presence.status, PresenceStatus::idle);
  // Only the second slot is filled, so the conversion must not copy the overall idle status into
  // the other two.
  EXPECT_EQ(presence.client_status, (PresenceClientStatus{{}, PresenceStatus::idle, {}}));
  ASSERT_EQ(presence.activities.size(), 1u);
  EXPECT_EQ(presence.activities[0].type, ActivityType::watching);
  EXPECT_EQ(presence.activities, update.activities);

  // The user object may be sparse, but its id is required because the presence takes its user_id
  // from it.
  expectDecodingError<PresenceUpdate>(R"({"user":{},"status":"idle","activities":[],"client_status":{}})",
                                      Kind::keyNotFound, "user/id");
}

// Unset fields must vanish from the output. The designated initializers leave created_at and the
// rest unset, and the exact text would reveal a stray null or an extra key.
TEST(ActivityOutgoing, ACustomStatusWritesOnlyItsThreeKeys) {
  const ActivityOutgoing status{.name = "Custom Status", .type = ActivityType::custom, .state = "brb"};
  EXPECT_EQ(JSONEncoder().encode(status), R"({"name":"Custom Status","type":4,"state":"brb"})");

  ActivityOutgoing withButtons = status;
  // Buttons are written as objects with a label and a url, while a received activity holds plain
  // label strings such as "Watch". That difference in type is why the two activity types are
  // separate.
  withButtons.buttons = std::vector<ActivityButton>{{"Join", "https://www.example.com/join"}};
  EXPECT_EQ(JSONEncoder().encode(withButtons),
            R"({"name":"Custom Status","type":4,"state":"brb",)"
            R"("buttons":[{"label":"Join","url":"https://www.example.com/join"}]})");
}

// Field by field, so that a field forgotten in the conversion is named by the failing line.
TEST(ActivityOutgoing, FromAnActivityCopiesEverythingButTheButtons) {
  const auto presences = JSONDecoder().decode<std::vector<Presence>>(readFixture("models/presences.json"));
  const Activity& game = presences[1].activities[0];
  const ActivityOutgoing outgoing = ActivityOutgoing::fromActivity(game);
  EXPECT_EQ(outgoing.name, game.name);
  EXPECT_EQ(outgoing.type, game.type);
  EXPECT_EQ(outgoing.created_at, game.created_at);
  EXPECT_EQ(outgoing.timestamps, game.timestamps);
  EXPECT_EQ(outgoing.application_id, game.application_id);
  EXPECT_EQ(outgoing.details, game.details);
  EXPECT_EQ(outgoing.state, game.state);
  EXPECT_EQ(outgoing.party, game.party);
  EXPECT_EQ(outgoing.assets, game.assets);
  EXPECT_EQ(outgoing.secrets, game.secrets);
  EXPECT_EQ(outgoing.instance, game.instance);
  // The received labels carry no url, so there is nothing to build outgoing buttons from and the
  // field stays unset.
  EXPECT_FALSE(outgoing.buttons);

  // A custom status set on another client keeps its emoji.
  const ActivityOutgoing custom = ActivityOutgoing::fromActivity(presences[0].activities[0]);
  // The exact text also shows that the encoder writes the non-ASCII character as it is, not as an
  // escape.
  EXPECT_EQ(JSONEncoder().encode(custom),
            R"({"name":"Custom Status","type":4,"created_at":1714557600000,"state":"brb ☕","emoji":{"name":"☕"}})");
}

}  // namespace
