/*
 * Encodes the gateway messages a client sends and compares the JSON with exact text, which pins
 * both the key order and the choice between null and a missing key. A payload is wrapped in
 * GatewayOutgoing with its opcode and optional sequence number, then passed to JSONEncoder. Voice
 * state and member request payloads are also decoded, and broken input is checked for the kind of
 * error and the key it names. The identify and resume tests also check that descriptions and log
 * text leave the token out.
 */
#include <gtest/gtest.h>

#include <string>

#include "AmbrellCore/coding/JSONDecoder.h"
#include "AmbrellCore/coding/JSONEncoder.h"
#include "AmbrellCore/gateway/ClientState.h"
#include "AmbrellCore/gateway/GatewayGuildRequestMembers.h"
#include "AmbrellCore/gateway/GatewayHeartbeat.h"
#include "AmbrellCore/gateway/GatewayIdentify.h"
#include "AmbrellCore/gateway/GatewayOutgoing.h"
#include "AmbrellCore/gateway/GatewayResume.h"
#include "AmbrellCore/gateway/GatewayVoiceStateUpdate.h"
#include "AmbrellCore/gateway/SubscribeGuildEvts.h"
#include "AmbrellCore/logging/Logger.h"
#include "tests/support/JSONExpectations.h"

using namespace ambrell;
using O = GatewayOutgoingOpcodes;
using Kind = DecodingError::Kind;

namespace {

// Callers must name Payload, since the compiler cannot deduce it through std::optional from
// std::nullopt or a bare payload. The outer optional decides whether "d" is written at all, apart
// from any null the payload itself writes.
template <class Payload>
std::string frame(O opcode, std::optional<Payload> data, std::optional<int64_t> seq) {
  return JSONEncoder().encode(GatewayOutgoing<Payload>(opcode, std::move(data), seq));
}

// Two kinds of absence are told apart. GatewayHeartbeat{std::nullopt} is a payload without a
// number, so "d" is null; std::nullopt as the payload drops "d". Optional fields differ by type
// too: voice state writes null for an empty channel_id, guild_id or self_video, while
// SubscribeGuildEvts leaves empty fields out but keeps false and an empty members list.
TEST(GatewayOutgoing, FramesAreWrittenByteForByte) {
  const struct {
    // Owns its text, because frame returns a temporary that a pointer would outlive.
    std::string written;
    const char* expected;
  } cases[] = {
      {frame<GatewayHeartbeat>(O::heartbeat, GatewayHeartbeat{42}, 42), R"({"op":1,"d":42,"s":42})"},
      {frame<GatewayHeartbeat>(O::heartbeat, GatewayHeartbeat{std::nullopt}, std::nullopt), R"({"op":1,"d":null})"},
      // no payload: no "d" at all, not null
      {frame<GatewayHeartbeat>(O::heartbeat, std::nullopt, std::nullopt), R"({"op":1})"},
      {frame<GatewayHeartbeat>(O::requestGuildMembers, std::nullopt, 3), R"({"op":8,"s":3})"},
      {frame<GatewayResume>(O::resume, GatewayResume{Secret("tok"), "sess", {std::nullopt}}, std::nullopt),
       R"({"op":6,"d":{"token":"tok","session_id":"sess","seq":null}})"},
      {frame<GatewayResume>(O::resume, GatewayResume{Secret("tok"), "sess", {1234}}, 1234),
       R"({"op":6,"d":{"token":"tok","session_id":"sess","seq":1234},"s":1234})"},
      {frame<GatewayVoiceStateUpdate>(O::voiceStateUpdate,
                                      GatewayVoiceStateUpdate{std::nullopt, std::nullopt, false, false, false},
                                      std::nullopt),
       R"({"op":4,"d":{"self_mute":false,"self_deaf":false,"self_video":false,"channel_id":null,"guild_id":null}})"},
      {frame<GatewayVoiceStateUpdate>(O::voiceStateUpdate, GatewayVoiceStateUpdate{"1", "2", true, false, std::nullopt},
                                      std::nullopt),
       R"({"op":4,"d":{"self_mute":true,"self_deaf":false,"self_video":null,"channel_id":"2","guild_id":"1"}})"},
      {frame<SubscribeGuildEvts>(O::subscribeGuildEvents,
                                 SubscribeGuildEvts{"9", std::nullopt, std::nullopt, std::nullopt, std::nullopt},
                                 std::nullopt),
       R"({"op":14,"d":{"guild_id":"9"}})"},
      {frame<SubscribeGuildEvts>(O::subscribeGuildEvents,
                                 SubscribeGuildEvts{"9", true, false, true, std::vector<std::string>{}}, 5),
       R"({"op":14,"d":{"guild_id":"9","typing":true,"activities":false,"threads":true,"members":[]},"s":5})"},
  };
  // EXPECT rather than ASSERT, so a mismatch in one row does not hide the rows after it.
  for (const auto& [written, expected] : cases) EXPECT_EQ(written, expected);
}

// The values have gaps, so a position would be wrong from resume on: it is the fifth entry here
// but must be sent as 6.
TEST(GatewayOutgoing, OpcodesTravelAsTheirWireValuesNotTheirPositions) {
  const std::pair<O, const char*> cases[] = {
      {O::heartbeat, "1"}, {O::identify, "2"},           {O::presenceUpdate, "3"},        {O::voiceStateUpdate, "4"},
      {O::resume, "6"},    {O::requestGuildMembers, "8"}, {O::subscribeGuildEvents, "14"},
  };
  for (const auto& [opcode, wire] : cases) {
    // Writing and reading are each held against the same literal; a plain round trip would miss a
    // value that is wrong in both directions.
    EXPECT_EQ(JSONEncoder().encode(opcode), wire);
    EXPECT_EQ(JSONDecoder().decode<O>(wire), opcode);
  }
  // 5 falls in the gap between 4 and 6 and must give no opcode rather than a neighbouring one.
  EXPECT_EQ(json::enumFromRaw<O>(5), std::nullopt);
  EXPECT_EQ(caseName(O::subscribeGuildEvents), "subscribeGuildEvents");
}

// Leaves os unset, yet the identify texts expect "os":"Linux", so they also depend on what
// GatewayConnProperties starts with.
GatewayConnProperties linuxProperties() {
  GatewayConnProperties properties;
  properties.browser = "Tarnwick";
  properties.system_locale = "en-GB";
  return properties;
}

TEST(GatewayIdentify, WritesTokenAndPropertiesThenOnlyWhatIsSet) {
  GatewayIdentify identify{Secret("tok"), linuxProperties()};
  EXPECT_EQ(JSONEncoder().encode(GatewayOutgoing<GatewayIdentify>(O::identify, identify, std::nullopt)),
            R"({"op":2,"d":{"token":"tok","properties":{"os":"Linux","browser":"Tarnwick","system_locale":"en-GB"}}})");

  // a bot: its intents as one bare number
  identify.compress = false;
  // Together with compress = false above, this shows that a field is written because it is set,
  // not because it is true or non-zero.
  identify.large_threshold = 250;
  identify.shard = std::vector<int64_t>{0, 1};
  // The flags combine into one sum of bits: 1 + 512 + 32768 = 33281, the number expected below.
  identify.intents = Intents::guilds | Intents::messages | Intents::messageContent;
  EXPECT_EQ(JSONEncoder().encode(identify),
            R"({"token":"tok","properties":{"os":"Linux","browser":"Tarnwick","system_locale":"en-GB"},)"
            R"("compress":false,"large_threshold":250,"shard":[0,1],"intents":33281})");
}

TEST(GatewayIdentify, AUserAccountSendsPresenceClientStateAndCapabilities) {
  GatewayIdentify identify{Secret("tok"), linuxProperties()};
  // The empty activity list is still written, as [], and the zero since as 0.
  identify.presence = GatewayPresenceUpdate{0, {}, PresenceStatus::online, false};
  // Filled by position, so reordering the fields of ClientState changes what these values mean.
  // The fourth, std::nullopt, is the initial guild, which leaves no key in the expected text.
  identify.client_state = ClientState{0, {}, "0", std::nullopt, "0", 0, -1, -1};
  identify.capabilities = 8189;
  EXPECT_EQ(JSONEncoder().encode(identify),
            R"({"token":"tok","properties":{"os":"Linux","browser":"Tarnwick","system_locale":"en-GB"},)"
            R"("presence":{"since":0,"activities":[],"status":"online","afk":false},)"
            R"("client_state":{"api_code_version":0,"guild_versions":{},"highest_last_message_id":"0",)"
            R"("private_channels_version":"0","read_state_version":0,"user_guild_settings_version":-1,)"
            R"("user_settings_version":-1},"capabilities":8189})");
}

// JSONEncoder has to write the real token, as the tests above expect, so hiding it is the job of
// debugDescription. LogValue must give that same text, or logging would be a second way for the
// token to get out.
TEST(GatewayIdentify, DescriptionAndLogsHideTheToken) {
  GatewayIdentify identify{Secret("mfa.secret-token"), linuxProperties()};
  // Set so that the check on the description can show that fields other than the token stay
  // readable.
  identify.capabilities = 8189;
  const std::string description = identify.debugDescription();
  // Looks for the tail of the token only, so a description that cut off the "mfa." prefix and
  // printed the rest would fail too.
  EXPECT_EQ(description.find("secret-token"), std::string::npos) << description;
  EXPECT_NE(description.find(R"("token":"<redacted>")"), std::string::npos) << description;
  EXPECT_NE(description.find(R"("capabilities":8189)"), std::string::npos) << description;
  EXPECT_EQ(LogValue(identify).text(), description);
}

// The presence writes its four keys, whereas the activity inside it writes just the fields that
// were set. The since value, 1700000000000, does not fit in 32 bits, so it also checks that the
// number is kept whole.
TEST(GatewayPresenceUpdate, WritesEveryKeyAndEachActivityByItsOwnRules) {
  ActivityOutgoing custom{};
  custom.name = "Custom Status";
  custom.type = ActivityType::custom;
  custom.state = "exam week";
  EXPECT_EQ(JSONEncoder().encode(GatewayOutgoing<GatewayPresenceUpdate>(
                O::presenceUpdate, GatewayPresenceUpdate{1700000000000, {custom}, PresenceStatus::dnd, true}, 7)),
            R"({"op":3,"d":{"since":1700000000000,"activities":[{"name":"Custom Status","type":4,"state":"exam week"}],)"
            R"("status":"dnd","afk":true},"s":7})");
}

TEST(ClientState, WritesEmptyGuildVersionsAndLeavesOutAnAbsentInitialGuild) {
  ClientState state{};
  state.api_code_version = 0;
  state.highest_last_message_id = "0";
  state.private_channels_version = "0";
  state.read_state_version = 0;
  state.user_guild_settings_version = -1;
  state.user_settings_version = -1;
  EXPECT_EQ(JSONEncoder().encode(state),
            R"({"api_code_version":0,"guild_versions":{},"highest_last_message_id":"0",)"
            R"("private_channels_version":"0","read_state_version":0,"user_guild_settings_version":-1,)"
            R"("user_settings_version":-1})");
  // The searched text runs from the key before to the start of the key after, which pins the place
  // of initial_guild_id without repeating the whole object.
  state.initial_guild_id = "77";
  EXPECT_NE(JSONEncoder().encode(state).find(R"("highest_last_message_id":"0","initial_guild_id":"77","private)"),
            std::string::npos);
}

TEST(GatewayResume, DescriptionHidesTheToken) {
  const GatewayResume resume{Secret("mfa.secret-token"), "sess", {7}};
  const std::string description = resume.debugDescription();
  EXPECT_EQ(description, R"(GatewayResume{"token":"<redacted>","session_id":"sess","seq":7})");
  EXPECT_EQ(LogValue(resume).text(), description);
}

// The empty guild_id and self_video are written as null and must read back as empty, so null and a
// missing key mean the same for optional fields.
TEST(GatewayVoiceStateUpdate, ReadsOptionalIdsAndRequiresTheTwoFlags) {
  const JSONDecoder decoder;
  const auto written = JSONEncoder().encode(GatewayVoiceStateUpdate{std::nullopt, "5", false, true, std::nullopt});
  const auto read = decoder.decode<GatewayVoiceStateUpdate>(written);
  EXPECT_FALSE(read.guild_id);
  EXPECT_EQ(read.channel_id, "5");
  EXPECT_FALSE(read.self_mute);
  EXPECT_TRUE(read.self_deaf);
  // Tests whether the optional holds a value, not the flag in it: an optional holding false would
  // fail here.
  EXPECT_FALSE(read.self_video);

  using tarnwick::test::expectDecodingError;
  // Three failures are kept apart: a required key that is missing, a required key that is null,
  // and a key with the wrong type. The last applies to optional keys too, so a numeric channel_id
  // is an error and not an absent channel.
  expectDecodingError<GatewayVoiceStateUpdate>(R"({"self_mute":false})", Kind::keyNotFound, "self_deaf");
  expectDecodingError<GatewayVoiceStateUpdate>(R"({"self_mute":null,"self_deaf":false})", Kind::valueNotFound,
                                               "self_mute");
  expectDecodingError<GatewayVoiceStateUpdate>(R"({"self_mute":true,"self_deaf":false,"channel_id":5})",
                                               Kind::typeMismatch, "channel_id");
}

TEST(GatewayGuildRequestMembers, NeedsGuildAndLimitOnly) {
  const auto minimal = JSONDecoder().decode<GatewayGuildRequestMembers>(R"({"guild_id":"1","limit":0})");
  EXPECT_EQ(minimal.guild_id, "1");
  // Zero is a limit that was given; leaving the key out is the error checked at the end.
  EXPECT_EQ(minimal.limit, 0);
  EXPECT_FALSE(minimal.query || minimal.presences || minimal.user_ids || minimal.nonce);

  const auto full = JSONDecoder().decode<GatewayGuildRequestMembers>(
      R"({"guild_id":"1","query":"ab","limit":10,"presences":true,"user_ids":["2","3"],"nonce":"n"})");
  // The extra parentheses keep the macro from splitting its arguments at the comma inside the
  // braces.
  EXPECT_EQ(full.user_ids, (std::vector<std::string>{"2", "3"}));
  EXPECT_EQ(full.query, "ab");

  tarnwick::test::expectDecodingError<GatewayGuildRequestMembers>(R"({"guild_id":"1"})", Kind::keyNotFound, "limit");
}

}  // namespace
