/*
 * Checks how one gateway frame becomes a GatewayIncoming: the opcode "op", and for dispatch frames
 * the event name "t", choose the variant case that "d" is read into, while "s" is taken along as
 * the sequence number. The tests compare variant indexes, so most rows need only a frame and the
 * case it should select. Tolerance and strictness are both pinned: an event without a record gives
 * the unknown case and its "d" is not read, but an event with a record fails the whole frame when
 * that record is bad.
 */
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>

#include <spdlog/sinks/ostream_sink.h>

#include "AmbrellCore/coding/JSONDecoder.h"
#include "AmbrellCore/gateway/GatewayIncoming.h"
#include "AmbrellCore/logging/Logger.h"
#include "tests/support/JSONExpectations.h"

using namespace ambrell;
using Kind = DecodingError::Kind;
using In = GatewayIncoming;
using tarnwick::test::expectDecodingError;

namespace {

template <class Case>
std::size_t caseOf() {
  // Gets the index by building a variant from an empty Case, so reordering the alternatives does
  // not break the tables. Each Case must be default-constructible and convert to exactly one
  // alternative.
  return In::Data(Case{}).index();
}

GatewayIncoming decodeFrame(const std::string& frame) { return JSONDecoder().decode<GatewayIncoming>(frame); }

// Each row gives a frame, the case it selects and the sequence number and event name that must
// come with it. For example, opcode 7 with "s":12 gives Reconnect, 12 and no name, although its
// "d" holds an object.
TEST(GatewayIncoming, ControlAndEmptyFramesReadIntoTheirCases) {
  const struct {
    std::string frame;
    std::size_t expected;
    // Empty both when the key is absent and when it is null; the two forms of the opcode 11 frame
    // show this.
    std::optional<int64_t> seq;
    // Also empty when "t" holds a name outside the table. A listed name without a record, such as
    // SESSIONS_REPLACE, is kept here even though the data is the unknown case.
    std::optional<GatewayEvent> type;
  } cases[] = {
      {R"({"op":11})", caseOf<In::HeartbeatAck>(), std::nullopt, std::nullopt},
      {R"({"op":11,"d":null,"s":null,"t":null})", caseOf<In::HeartbeatAck>(), std::nullopt, std::nullopt},
      // "d" of these opcodes is never read, whatever it holds
      {R"({"op":1,"d":7})", caseOf<In::Heartbeat>(), std::nullopt, std::nullopt},
      {R"({"op":7,"d":{"op":"not read"},"s":12})", caseOf<In::Reconnect>(), 12, std::nullopt},
      {R"({"op":10,"d":{"heartbeat_interval":41250,"_trace":["gateway-prd-1"]}})", caseOf<In::Hello>(), std::nullopt,
       std::nullopt},
      {R"({"op":9,"d":false})", caseOf<In::InvalidSession>(), std::nullopt, std::nullopt},
      // a dispatch frame without an event name, or with one this client does not read: "d" stays unread
      {R"({"op":0,"s":5})", caseOf<In::Unknown>(), 5, std::nullopt},
      {R"({"op":0,"s":9,"d":{}})", caseOf<In::Unknown>(), 9, std::nullopt},
      {R"({"op":0,"s":null,"t":null,"d":null})", caseOf<In::Unknown>(), std::nullopt, std::nullopt},
      {R"({"op":0,"s":6,"t":"SESSIONS_REPLACE","d":[]})", caseOf<In::Unknown>(), 6, GatewayEvent::sessionsReplace},
      {R"({"op":0,"t":"GUILD_BAN_ADD","s":4,"d":7})", caseOf<In::Unknown>(), 4, GatewayEvent::guildBanAdd},
      // a name the table does not list (the service sends many to user accounts): "d" unread, "s" taken
      {R"({"op":0,"s":5,"t":"GUILD_AUDIT_LOG_ENTRY_CREATE","d":{"action_type":"x"}})", caseOf<In::Unknown>(), 5,
       std::nullopt},
      {R"({"op":0,"s":6,"t":"ready","d":{}})", caseOf<In::Unknown>(), 6, std::nullopt},
      {R"({"op":0,"t":"PASSIVE_UPDATE_V2","s":7})", caseOf<In::Unknown>(), 7, std::nullopt},
      {R"({"op":11,"t":"GUILD_AUDIT_LOG_ENTRY_CREATE"})", caseOf<In::HeartbeatAck>(), std::nullopt, std::nullopt},
      {R"({"op":0,"t":"RESUMED","s":3,"d":5})", caseOf<In::Resumed>(), 3, GatewayEvent::resumed},
      // the event name may come after the payload
      {R"({"d":{"message_id":"5","channel_id":"2","version":1},"op":0,"s":2,"t":"MESSAGE_ACK"})",
       caseOf<In::MessageACK>(), 2, GatewayEvent::messageACK},
  };
  for (const auto& [frame, expected, seq, type] : cases) {
    SCOPED_TRACE(frame);
    const GatewayIncoming incoming = decodeFrame(frame);
    EXPECT_EQ(incoming.data.index(), expected);
    EXPECT_EQ(incoming.seq, seq);
    EXPECT_EQ(incoming.type, type);
  }
  // The table compares only the case, so the payload values are read separately here.
  EXPECT_EQ(std::get<In::Hello>(decodeFrame(R"({"op":10,"d":{"heartbeat_interval":41250}})").data).value.heartbeat_interval,
            41250);
  // The boolean in "d" is the whole payload. The table uses false; true here shows that the value
  // is carried over and not fixed.
  EXPECT_TRUE(std::get<In::InvalidSession>(decodeFrame(R"({"op":9,"d":true})").data).canResume);
  EXPECT_EQ(decodeFrame(R"({"op":9,"d":true})").opcode, GatewayIncomingOpcodes::invalidSession);
  // Takes the last row of the table, so the MESSAGE_ACK frame has to stay last: std::get throws if
  // another case ends up there. In that frame "d" comes before "t", and its record must still be
  // read in full.
  EXPECT_EQ(std::get<In::MessageACK>(decodeFrame(std::end(cases)[-1].frame).data).value.message_id, "5");
}

// A frame that breaks a rule throws and gives no partial result. The kinds are kept apart: a
// missing key is keyNotFound, an explicit null valueNotFound, another JSON type typeMismatch, and
// a value of the right type that cannot be used dataCorrupted, such as "s":1.5 or opcode 3.
TEST(GatewayIncoming, BadFramesFailWholeWithKindAndPath) {
  const struct {
    const char* frame;
    Kind kind;
    // Keys from the root down, joined by slashes; empty means the frame itself. A bad field in a
    // payload is reported below "d", so a message id given as a number fails at d/id.
    const char* path;
  } cases[] = {
      {R"([{"op":1}])", Kind::typeMismatch, ""},
      {R"({"d":null,"s":1})", Kind::keyNotFound, "op"},
      {R"({"op":null})", Kind::valueNotFound, "op"},
      {R"({"op":"1"})", Kind::typeMismatch, "op"},
      {R"({"op":3})", Kind::dataCorrupted, "op"},
      {R"({"op":2})", Kind::dataCorrupted, "op"},  // an opcode the client sends, never receives
      {R"({"op":0,"s":"5"})", Kind::typeMismatch, "s"},
      {R"({"op":0,"s":1.5})", Kind::dataCorrupted, "s"},
      {R"({"op":0,"t":7})", Kind::typeMismatch, "t"},
      {R"({"op":9})", Kind::keyNotFound, "d"},
      {R"({"op":9,"d":null})", Kind::valueNotFound, "d"},
      {R"({"op":9,"d":1})", Kind::typeMismatch, "d"},
      {R"({"op":10})", Kind::keyNotFound, "d"},
      {R"({"op":10,"d":{"_trace":[]}})", Kind::keyNotFound, "d/heartbeat_interval"},
      {R"({"op":10,"d":{"heartbeat_interval":"41250"}})", Kind::typeMismatch, "d/heartbeat_interval"},
      // a named record that fails fails the frame; it never turns into the unknown case
      {R"({"op":0,"t":"MESSAGE_ACK","s":1})", Kind::keyNotFound, "d"},
      {R"({"op":0,"t":"MESSAGE_DELETE","s":1,"d":{"id":1,"channel_id":"2"}})", Kind::typeMismatch, "d/id"},
      {R"({"op":0,"t":"MESSAGE_CREATE","s":1,"d":{"id":"1","channel_id":"2"}})", Kind::keyNotFound, "d/author"},
      {R"({"op":0,"t":"CHANNEL_CREATE","s":1,"d":null})", Kind::valueNotFound, "d"},
      {R"({"op":0,"t":"USER_SETTINGS_PROTO_UPDATE","s":1,"d":{"settings":{"type":1,"proto":""},"partial":1}})",
       Kind::typeMismatch, "d/partial"},
  };
  for (const auto& [frame, kind, path] : cases) expectDecodingError<GatewayIncoming>(frame, kind, path);
}

// A minimal valid "d" for each event that selects a record.
struct TypedEvent {
  const char* name;
  const char* payload;
  std::size_t expected;
};

// Used on its own in the READY payload and again as the user of the interaction.
const char* const kReadyUser = R"({"id":"10","username":"oskar_b","discriminator":"0"})";
// Serves the three channel events and the three thread events alike. Their payloads are the same,
// so only the event name can lead to the different cases.
const char* const kChannel = R"({"id":"20","type":0,"name":"general","position":0})";
const char* const kGuild = R"({"id":"30","name":"Study Group","owner_id":"10","features":[]})";
const char* const kMessage =
    R"({"id":"40","channel_id":"20","author":{"id":"10","username":"oskar_b","discriminator":"0"},"content":"hi",)"
    R"("timestamp":"2023-11-14T22:13:20.000000+00:00","edited_timestamp":null,"tts":false,"mention_everyone":false,)"
    R"("mentions":[],"mention_roles":[],"attachments":[],"embeds":[],"pinned":false,"type":0})";

// Sends every event that has a record once, with a payload that record accepts, and then all the
// remaining names with a payload made to be unreadable. Together the two halves account for the
// whole event table.
TEST(GatewayIncoming, EachTypedEventReadsItsRecord) {
  // Holds fields that the short user above lacks: mfa_enabled, email and premium.
  const std::string currentUser =
      R"({"id":"1","username":"mira.k","discriminator":"0","mfa_enabled":true,"email":"mira@example.org","premium":false})";
  const std::string presence = std::string(R"({"user":{"id":"10"},"status":"idle","activities":[],)") +
                               R"("client_status":{"desktop":"idle"},"guild_id":"30"})";
  const std::string interaction =
      std::string(R"({"id":"50","application_id":"60","type":1,"token":"interaction-token","version":1,"user":)") +
      kReadyUser + "}";
  const std::string readySupp = R"({"merged_presences":{"guilds":[[]],"friends":[]}})";
  const std::string typing = R"({"user_id":"10","channel_id":"20","timestamp":1700000000})";
  // This READY carries an application object and is expected as BotReady.
  const std::string ready = R"({"v":10,"user":)" + std::string(kReadyUser) +
                            R"(,"guilds":[],"session_id":"s","application":{"id":"60","flags":0},)"
                            R"("resume_gateway_url":"wss://gateway.example.invalid"})";
  // Each row holds the event name, its "d" and the index of the expected case. An event that gains
  // a record needs a row here; otherwise the second loop sends it the unreadable payload and
  // expects the unknown case.
  const std::vector<std::tuple<std::string, std::string, std::size_t>> cases = {
      {"READY", ready, caseOf<In::BotReady>()},
      {"READY_SUPPLEMENTAL", readySupp, caseOf<In::ReadySupplemental>()},
      {"CHANNEL_CREATE", kChannel, caseOf<In::ChannelCreate>()},
      {"CHANNEL_UPDATE", kChannel, caseOf<In::ChannelUpdate>()},
      {"CHANNEL_DELETE", kChannel, caseOf<In::ChannelDelete>()},
      {"THREAD_CREATE", kChannel, caseOf<In::ThreadCreate>()},
      {"THREAD_UPDATE", kChannel, caseOf<In::ThreadUpdate>()},
      {"THREAD_DELETE", kChannel, caseOf<In::ThreadDelete>()},
      {"CHANNEL_PINS_UPDATE", R"({"channel_id":"20"})", caseOf<In::ChannelPinUpdate>()},
      {"GUILD_CREATE", kGuild, caseOf<In::GuildCreate>()},
      {"GUILD_UPDATE", kGuild, caseOf<In::GuildUpdate>()},
      {"GUILD_DELETE", R"({"id":"30","unavailable":true})", caseOf<In::GuildDelete>()},
      {"INTERACTION_CREATE", interaction, caseOf<In::Interaction>()},
      {"MESSAGE_CREATE", kMessage, caseOf<In::MessageCreate>()},
      {"MESSAGE_UPDATE", R"({"id":"40","channel_id":"20"})", caseOf<In::MessageUpdate>()},
      {"MESSAGE_DELETE", R"({"id":"40","channel_id":"20"})", caseOf<In::MessageDelete>()},
      {"MESSAGE_ACK", R"({"message_id":"40","channel_id":"20","version":3})", caseOf<In::MessageACK>()},
      {"MESSAGE_DELETE_BULK", R"({"ids":["40"],"channel_id":"20"})", caseOf<In::MessageDeleteBulk>()},
      {"PRESENCE_UPDATE", presence, caseOf<In::PresenceUpdate>()},
      {"TYPING_START", typing, caseOf<In::TypingStart>()},
      {"USER_UPDATE", currentUser, caseOf<In::UserUpdate>()},
      {"USER_SETTINGS_PROTO_UPDATE", R"({"settings":{"type":1,"proto":"WgA="},"partial":false})",
       caseOf<In::SettingsProtoUpdate>()},
  };
  std::set<std::string> typed;
  for (const auto& [name, payload, expected] : cases) {
    SCOPED_TRACE(name);
    // The payload is pasted in as raw JSON, without quotes, so it must be a complete value by
    // itself.
    const auto incoming = decodeFrame(R"({"op":0,"s":1,"t":")" + name + R"(","d":)" + payload + "}");
    EXPECT_EQ(incoming.data.index(), expected);
    EXPECT_EQ(incoming.type, json::enumFromRaw<GatewayEvent>(name));
    // Remembers the name so that the second loop skips it.
    typed.insert(name);
  }
  const auto created = decodeFrame(R"({"op":0,"s":1,"t":"MESSAGE_CREATE","d":)" + std::string(kMessage) + "}");
  // The record is reached through something that can be empty, so this has to hold before
  // content() is called on the next line.
  ASSERT_TRUE(std::get<In::MessageCreate>(created.data).value);
  EXPECT_EQ(std::get<In::MessageCreate>(created.data).value->content(), "hi");

  // Every other listed name gives the unknown case, and a "d" no record could read is left alone.
  typed.insert("RESUMED");
  // Counts the names that really went through the loop, so that a filter which skips too much
  // cannot pass unnoticed.
  std::size_t untyped = 0;
  for (const auto& [event, name] : jsonEnumCases(GatewayEvent{}).cases) {
    if (typed.contains(std::string(name))) continue;
    SCOPED_TRACE(std::string(name));
    // The "id" is an array with a null and an object inside, where the payloads above have a
    // string. The frame is still valid JSON; it decodes only because "d" is left unread.
    const auto incoming = decodeFrame(R"({"op":0,"s":2,"t":")" + std::string(name) + R"(","d":{"id":[null,{"x":false}]}})");
    EXPECT_EQ(incoming.data.index(), caseOf<In::Unknown>());
    // The unknown case does not lose the name: the caller can still tell which event came.
    EXPECT_EQ(incoming.type, event);
    ++untyped;
  }
  // 61 listed names, less the 22 rows above and RESUMED, leave 38. A name added without a record
  // raises this number, and giving an event a record lowers it.
  EXPECT_EQ(untyped, 38u);
}

}  // namespace
