/*
 * Decodes the user and bot forms of READY and the supplemental payload, from a fixture and from
 * short literals. Tests of a whole frame go through GatewayIncoming, which tries the user form
 * first, logs its error if it fails and then tries the bot form; a log sink captures that line.
 * Other tests decode the payload types directly, so their error paths lack the leading d/. Error
 * cases check both the kind and the path, which shows that the intended spot failed and not some
 * other one.
 */
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>

#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>
#include <spdlog/sinks/ostream_sink.h>

#include "AmbrellCore/coding/JSONDecoder.h"
#include "AmbrellCore/gateway/GatewayIncoming.h"
#include "AmbrellCore/logging/Logger.h"
#include "tests/support/Fixtures.h"
#include "tests/support/JSONExpectations.h"

using namespace ambrell;
using Kind = DecodingError::Kind;
using In = GatewayIncoming;
using tarnwick::test::expectDecodingError;

namespace {

// The fixture's READY payload, changed by `edit`, as text.
std::string editedReady(const std::function<void(boost::json::object&)>& edit) {
  boost::json::value frame = boost::json::parse(tarnwick::test::readFixture("gateway/ready-user.json"));
  boost::json::object& d = frame.as_object()["d"].as_object();
  edit(d);
  // Only d is returned, without the frame around it, so callers either wrap it in a frame or
  // decode it as a payload.
  return boost::json::serialize(d);
}

// Captures log output for as long as it lives. The sink writes through a reference to the stream,
// so the stream is declared first, and the destructor unregisters the sink before either member
// goes.
struct ReadyLogSink {
  std::ostringstream stream;
  std::shared_ptr<spdlog::sinks::ostream_sink_mt> sink = std::make_shared<spdlog::sinks::ostream_sink_mt>(stream);
  ReadyLogSink() { Logger::addSink(sink); }
  ~ReadyLogSink() { Logger::removeSink(sink); }
};

// Lacks "users", which makes the user form fail. The second guild has no "unavailable", so a
// successful read shows that key to be optional.
const char* const kBotReady =
    R"({"v":10,"user":{"id":"70","username":"Quizmaster","discriminator":"4821","bot":true},)"
    R"("guilds":[{"id":"30","unavailable":true},{"id":"31"}],"session_id":"b0f1","shard":[0,1],)"
    R"("application":{"id":"70","flags":8953856},"resume_gateway_url":"wss://gateway.example.invalid",)"
    R"("_trace":["gateway-prd-1"]})";

TEST(Ready, TheUserFixtureDecodesWhole) {
  const auto incoming = JSONDecoder().decode<GatewayIncoming>(tarnwick::test::readFixture("gateway/ready-user.json"));
  // The expected index comes from building the alternative, so it survives a reordering of the
  // variant; the assertion keeps std::get below from throwing.
  ASSERT_EQ(incoming.data.index(), In::Data(In::UserReady{}).index());
  EXPECT_EQ(incoming.seq, 1);
  EXPECT_EQ(incoming.type, GatewayEvent::ready);
  const ReadyEvt& ready = std::get<In::UserReady>(incoming.data).value;

  EXPECT_EQ(ready.v, 9);
  EXPECT_EQ(ready.session_id, "c7b2f0e4a91d4e5fb8a3d6c1e2f40a9b");
  EXPECT_EQ(ready.user.username, "mira.k");
  EXPECT_EQ(ready.users.size(), 4u);
  // Asserted rather than expected, so that a list of the wrong size ends the test before it is
  // indexed.
  ASSERT_EQ(ready.guilds.size(), 4u);
  EXPECT_EQ(ready.guilds[0].properties.name, "Study Group");
  EXPECT_EQ(ready.guilds[0].channels.size(), 8u);
  EXPECT_EQ(ready.guilds[0].roles.size(), 3u);
  EXPECT_EQ(ready.guilds[0].emojis.size(), 2u);
  EXPECT_EQ(ready.guilds[0].stickers.size(), 1u);
  EXPECT_EQ(ready.guilds[2].properties.name, "Tarn Valley Gaming");
  EXPECT_EQ(ready.guilds[3].emojis.size(), 0u);
  ASSERT_EQ(ready.merged_members.size(), 4u);
  EXPECT_EQ(ready.merged_members[2].size(), 2u);
  EXPECT_EQ(ready.merged_members[0][0].user_id, ready.user.id);
  EXPECT_EQ(ready.merged_members[0][0].nick, "mira (physics)");
  ASSERT_EQ(ready.private_channels.size(), 3u);
  EXPECT_EQ(ready.private_channels[2].type, ChannelType::groupDM);
  EXPECT_EQ(ready.private_channels[2].recipient_ids->size(), 3u);
  ASSERT_EQ(ready.read_state.entries.size(), 5u);
  EXPECT_EQ(ready.read_state.entries[2].last_message_id->stringValue(), "0");  // sent as a number
  EXPECT_TRUE(ready.user_settings);
  EXPECT_EQ(ready.user_settings_proto.substr(0, 12), "CgYIDhAzGAZa");
}

TEST(Ready, TheUserFormWinsWhenBothWouldRead) {
  // A user READY that also carries every key of the bot form.
  const std::string d = editedReady([](boost::json::object& ready) {
    // The key the fixture lacks for the bot form, as the d/application error further down shows.
    // Without it the bot form could not read, and the order of the attempts would go untested.
    ready["application"] = {{"id", "70"}, {"flags", 0}};
  });
  const auto incoming = JSONDecoder().decode<GatewayIncoming>(R"({"op":0,"s":1,"t":"READY","d":)" + d + "}");
  EXPECT_EQ(incoming.data.index(), In::Data(In::UserReady{}).index());
}

TEST(Ready, ABotReadyIsReadAfterTheUserErrorIsLogged) {
  ReadyLogSink log;
  const auto incoming = JSONDecoder().decode<GatewayIncoming>(std::string(R"({"op":0,"s":1,"t":"READY","d":)") +
                                                              kBotReady + "}");
  ASSERT_EQ(incoming.data.index(), In::Data(In::BotReady{}).index());
  const BotReadyEvt& ready = std::get<In::BotReady>(incoming.data).value;
  EXPECT_EQ(ready.session_id, "b0f1");
  EXPECT_EQ(ready.guilds.size(), 2u);
  EXPECT_EQ(ready.shard, (std::vector<int64_t>{0, 1}));
  EXPECT_EQ(ready.resume_gateway_url, "wss://gateway.example.invalid");

  // The bot form lacks the user form's "users"; that is what is logged, without the payload.
  const std::string line = log.stream.str();
  EXPECT_NE(line.find("GatewayIncoming: [READY]"), std::string::npos) << line;
  EXPECT_NE(line.find("error=keyNotFound path=d/users"), std::string::npos) << line;
  // The username stands for the payload here: it must not reach the log.
  EXPECT_EQ(line.find("Quizmaster"), std::string::npos) << line;
}

TEST(Ready, NeitherFormFailsWithTheBotErrorAndLogsTheUserError) {
  ReadyLogSink log;
  // A user READY broken deep inside one guild: the frame fails as a bot READY would, and the log keeps
  // the real cause.
  const std::string d = editedReady([](boost::json::object& ready) {
    // A number is refused as an id. The user form fails at this spot and is logged; the bot form
    // is then tried on the same d, finds no application, and its keyNotFound is what is thrown.
    ready["guilds"].as_array()[1].as_object()["channels"].as_array()[0].as_object()["id"] = 5;
  });
  expectDecodingError<GatewayIncoming>(R"({"op":0,"s":1,"t":"READY","d":)" + d + "}", Kind::keyNotFound,
                                       "d/application");
  const std::string line = log.stream.str();
  EXPECT_NE(line.find("error=typeMismatch path=d/guilds/1/channels/0/id"), std::string::npos) << line;
  EXPECT_EQ(line.find("Photo Walks"), std::string::npos) << line;
}

TEST(ReadyEvt, RequiredOptionalAndNestedKeys) {
  using Edit = std::function<void(boost::json::object&)>;
  // Each edit starts from a fresh copy of the fixture, so the outcome belongs to that edit. A
  // missing required key gives keyNotFound and a null one valueNotFound, while user_settings may
  // be either. Member lists need not match the guilds in number, and 4294967296 is 2^32, one more
  // than an unsigned 32-bit integer holds.
  const struct {
    const char* what;
    Edit edit;
    std::optional<Kind> kind;  // nothing: it reads
    // Relative to the payload, without d/. In the flat case the first member list takes the place
    // of the list of lists, so element 0 is a member where a list is expected: merged_members/0.
    const char* path;
  } cases[] = {
      {"no user_settings", [](auto& d) { d.erase("user_settings"); }, std::nullopt, ""},
      {"null user_settings", [](auto& d) { d["user_settings"] = nullptr; }, std::nullopt, ""},
      {"fewer member lists than guilds",
       [](auto& d) { d["merged_members"].as_array().pop_back(); }, std::nullopt, ""},
      {"more member lists than guilds",
       [](auto& d) { d["merged_members"].as_array().emplace_back(boost::json::array()); }, std::nullopt, ""},
      {"v beyond 32 bits", [](auto& d) { d["v"] = 4294967296; }, std::nullopt, ""},
      {"no users", [](auto& d) { d.erase("users"); }, Kind::keyNotFound, "users"},
      {"null private_channels", [](auto& d) { d["private_channels"] = nullptr; }, Kind::valueNotFound,
       "private_channels"},
      {"no user_settings_proto", [](auto& d) { d.erase("user_settings_proto"); }, Kind::keyNotFound,
       "user_settings_proto"},
      {"no read_state", [](auto& d) { d.erase("read_state"); }, Kind::keyNotFound, "read_state"},
      {"v as text", [](auto& d) { d["v"] = "9"; }, Kind::typeMismatch, "v"},
      {"flat merged_members",
       [](auto& d) { d["merged_members"] = d["merged_members"].as_array()[0]; }, Kind::typeMismatch,
       "merged_members/0"},
      {"one bad guild", [](auto& d) { d["guilds"].as_array()[2].as_object().erase("properties"); },
       Kind::keyNotFound, "guilds/2/properties"},
      {"one bad private channel", [](auto& d) { d["private_channels"].as_array()[1].as_object()["type"] = "dm"; },
       Kind::typeMismatch, "private_channels/1/type"},
  };
  for (const auto& [what, edit, kind, path] : cases) {
    SCOPED_TRACE(what);
    const std::string d = editedReady(edit);
    if (kind) {
      expectDecodingError<ReadyEvt>(d, *kind, path);
    } else {
      EXPECT_NO_THROW(JSONDecoder().decode<ReadyEvt>(d));
    }
  }
}

TEST(BotReadyEvt, ShardIsOptionalAndTheApplicationRequired) {
  const JSONDecoder decoder;
  // Parses the constant anew on each call, so the edits do not add up.
  const auto edited = [](const std::function<void(boost::json::object&)>& edit) {
    boost::json::value d = boost::json::parse(kBotReady);
    edit(d.as_object());
    return boost::json::serialize(d);
  };
  EXPECT_FALSE(decoder.decode<BotReadyEvt>(edited([](auto& d) { d.erase("shard"); })).shard);
  EXPECT_FALSE(decoder.decode<BotReadyEvt>(edited([](auto& d) { d["shard"] = nullptr; })).shard);
  // An empty list is kept as a present, empty vector, distinct from the two cases above where
  // shard holds nothing.
  EXPECT_EQ(decoder.decode<BotReadyEvt>(edited([](auto& d) { d["shard"] = boost::json::array(); })).shard,
            std::vector<int64_t>{});
  expectDecodingError<BotReadyEvt>(edited([](auto& d) { d.erase("application"); }), Kind::keyNotFound,
                                   "application");
  expectDecodingError<BotReadyEvt>(edited([](auto& d) { d.erase("resume_gateway_url"); }), Kind::keyNotFound,
                                   "resume_gateway_url");
  // The replacement has no id; indexes count from 0, so the second guild is guilds/1.
  expectDecodingError<BotReadyEvt>(edited([](auto& d) { d["guilds"].as_array()[1] = {{"unavailable", true}}; }),
                                   Kind::keyNotFound, "guilds/1/id");
}

const char* const kMergedPresence =
    R"({"user_id":"10","status":"online","client_status":{"desktop":"online"},"activities":[]})";

TEST(ReadySuppEvt, PresencesPerGuildAndFriends) {
  // guilds holds lists of presences, the second one empty here, while friends is a single flat
  // list of the same objects.
  const auto supplemental = JSONDecoder().decode<ReadySuppEvt>(
      std::string(R"({"merged_presences":{"guilds":[[)") + kMergedPresence + "],[]],\"friends\":[" + kMergedPresence +
      R"(]},"merged_members":[],"lazy_private_channels":[]})");
  ASSERT_EQ(supplemental.merged_presences.guilds.size(), 2u);
  EXPECT_EQ(supplemental.merged_presences.guilds[0].size(), 1u);
  EXPECT_TRUE(supplemental.merged_presences.guilds[1].empty());
  EXPECT_EQ(supplemental.merged_presences.friends.size(), 1u);
  // merged_members and lazy_private_channels are left out here, which must not fail.
  EXPECT_TRUE(JSONDecoder()
                  .decode<ReadySuppEvt>(R"({"merged_presences":{"guilds":[],"friends":[]}})")
                  .merged_presences.friends.empty());

  // A status this client does not name reads (OpenCodesTests.cpp); one of another JSON kind fails.
  const auto away = JSONDecoder().decode<ReadySuppEvt>(
      R"({"merged_presences":{"guilds":[[{"user_id":"11","status":"away","client_status":{"web":"away"},"activities":[]}]],)"
      R"("friends":[]}})");
  // The unknown status keeps the text it was sent with.
  EXPECT_EQ(away.merged_presences.guilds.at(0).at(0).status.rawValue(), "away");
  const std::string bad = R"({"user_id":"11","status":1,"client_status":{},"activities":[]})";
  // A path goes through both list levels: with [[],[bad]] the presence is the first of the second
  // list, guilds/1/0/status. A presence put straight into guilds fails one level earlier, at
  // guilds/0, for not being a list.
  const struct {
    std::string d;
    Kind kind;
    const char* path;
  } cases[] = {
      {"{}", Kind::keyNotFound, "merged_presences"},
      {R"({"merged_presences":null})", Kind::valueNotFound, "merged_presences"},
      {R"({"merged_presences":{"guilds":[]}})", Kind::keyNotFound, "merged_presences/friends"},
      {std::string(R"({"merged_presences":{"guilds":[)") + kMergedPresence + R"(],"friends":[]}})", Kind::typeMismatch,
       "merged_presences/guilds/0"},
      {R"({"merged_presences":{"guilds":[[],[)" + bad + R"(]],"friends":[]}})", Kind::typeMismatch,
       "merged_presences/guilds/1/0/status"},
      {R"({"merged_presences":{"guilds":[],"friends":[)" + bad + "]}}", Kind::typeMismatch,
       "merged_presences/friends/0/status"},
  };
  for (const auto& [d, kind, path] : cases) expectDecodingError<ReadySuppEvt>(d, kind, path);
}

}  // namespace
