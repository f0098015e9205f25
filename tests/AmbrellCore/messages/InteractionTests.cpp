/*
 * Checks how an interaction is decoded, above all that its type decides whether "data" is read and
 * in which form. Types 2 and 4 take command data, type 3 takes component data, and types 1 and 5
 * leave the key alone. Most cases get their JSON from one builder, which can leave data out, make
 * it null or pair it with the wrong type. The token is held as a secret, so one test logs it and
 * looks at what was written. The short summary of an interaction is tested at the end.
 */
#include <gtest/gtest.h>

#include <sstream>

#include <spdlog/sinks/ostream_sink.h>

#include "AmbrellCore/logging/Logger.h"
#include "AmbrellCore/messages/Interaction.h"
#include "AmbrellCore/messages/MessageInteraction.h"
#include "tests/support/DecodingChecks.h"
#include "tests/support/JSONExpectations.h"
#include "tests/support/MessageJSON.h"

using namespace ambrell;
using tarnwick::test::expectDecodingError;
using tarnwick::test::messageJSON;
using tarnwick::test::reencoded;
using Kind = DecodingError::Kind;

namespace {

// This and the component data below share no keys, so giving one where the other is expected fails
// on the first required key.
const std::string kCommandData = R"({"id":"5","name":"roll","type":1,"options":[{"name":"sides","type":4,"value":6,"focused":true}]})";
const std::string kComponentData = R"({"custom_id":"go","component_type":2})";

// An interaction of `type` with `data`, the required keys and any `extra` keys.
std::string interactionJSON(int type, std::string_view data, std::string_view extra = "") {
  std::string json = R"({"id":"1","application_id":"2","type":)" + std::to_string(type) +
                     R"(,"token":"aW50ZXJhY3Rpb24tdG9rZW4","version":1)";
  // Empty data leaves the key out, whereas the text "null" writes a null; the failure cases need
  // both, as they give different errors. `extra` is appended as it stands, so it must begin with a
  // comma.
  if (!data.empty()) json += R"(,"data":)" + std::string(data);
  return json + std::string(extra) + "}";
}

Interaction interaction(std::string_view json) { return JSONDecoder().decode<Interaction>(json); }

TEST(Interaction, TheTypeChoosesTheData) {
  // The first three rows carry data, valid or null, that must be ignored. The last two columns say
  // which accessor should return something.
  const struct {
    int type;
    std::string data;
    bool command;
    bool component;
  } cases[] = {
      {1, kCommandData, false, false},
      {5, kComponentData, false, false},
      {5, "null", false, false},
      {2, kCommandData, true, false},
      {4, kCommandData, true, false},
      {3, kComponentData, false, true},
  };
  for (const auto& [type, data, command, component] : cases) {
    SCOPED_TRACE(type);
    const auto read = interaction(interactionJSON(type, data));
    EXPECT_EQ(read.data.has_value(), command || component);
    // Types that take no data end here, before the empty optional is dereferenced.
    if (!read.data) continue;
    // Each accessor returns a pointer that is null when the other form is held, so a row expects
    // exactly one of the two to be set.
    EXPECT_EQ(read.data->applicationCommand() != nullptr, command);
    EXPECT_EQ(read.data->messageComponent() != nullptr, component);
  }
  const auto autocomplete = interaction(interactionJSON(4, kCommandData));
  EXPECT_EQ(autocomplete.data->applicationCommand()->options->at(0).focused, true);
  EXPECT_EQ(autocomplete.data->applicationCommand()->options->at(0).value->value<int64_t>(), 6);
  EXPECT_EQ(interaction(interactionJSON(3, kComponentData)).data->messageComponent()->component_type,
            MessageComponentTypes::button);
}

TEST(Interaction, ReadsTheOptionalKeysAsTheyCome) {
  const auto bare = interaction(interactionJSON(1, ""));
  EXPECT_FALSE(bare.member);
  EXPECT_FALSE(bare.user);
  EXPECT_FALSE(bare.message);
  // The plain text comes out only through an explicit reveal(); streaming or logging the token is
  // a separate matter, tested below.
  EXPECT_EQ(bare.token.reveal(), "aW50ZXJhY3Rpb24tdG9rZW4");

  // `extra` is a view of a temporary string. That holds because the temporary lives until the end
  // of this full expression and the builder returns a string of its own.
  const auto full = interaction(interactionJSON(
      3, kComponentData,
      R"(,"guild_id":"3","channel_id":"4","app_permissions":"0","locale":"xx-Unlisted","guild_locale":"de",)"
      R"("user":{"id":"10","username":"ada","discriminator":"0"},"message":)" + messageJSON()));
  EXPECT_EQ(full.guildID, "3");
  EXPECT_EQ(full.channelID, "4");
  EXPECT_EQ(full.appPermissions, "0");
  // The locale is kept as plain text, so one that is not on any list reads without error.
  EXPECT_EQ(full.locale, "xx-Unlisted");
  EXPECT_EQ(full.guildLocale, "de");
  EXPECT_EQ(full.user->id, "10");
  ASSERT_TRUE(full.message);
  EXPECT_EQ(full.message->content(), "hi");
}

// "data" is read last, after every other key, so a missing token is reported before missing data.
TEST(Interaction, FailuresNameTheFirstFailingKeyInReadingOrder) {
  const struct {
    std::string json;
    Kind kind;
    const char* path;
  } cases[] = {
      {interactionJSON(2, ""), Kind::keyNotFound, "data"},
      {interactionJSON(2, "null"), Kind::valueNotFound, "data"},
      {interactionJSON(2, kComponentData), Kind::keyNotFound, "data/id"},
      {interactionJSON(3, kCommandData), Kind::keyNotFound, "data/custom_id"},
      {interactionJSON(3, R"({"custom_id":"go"})"), Kind::keyNotFound, "data/component_type"},
      {interactionJSON(3, R"({"custom_id":"go","component_type":"5"})"), Kind::typeMismatch, "data/component_type"},
      {interactionJSON(2, R"({"id":"5","name":"roll","type":1,"options":[{"name":"n","type":12}]})"), Kind::dataCorrupted,
       "data/options/0/type"},
      {interactionJSON(2, R"({"id":"5","name":"roll","type":1,"options":[{"name":"n","type":4,"value":3.5}]})"),
       Kind::dataCorrupted, "data/options/0/value"},
      {interactionJSON(6, kCommandData), Kind::dataCorrupted, "type"},
      {R"({"id":"1","application_id":"2","type":2,"version":1})", Kind::keyNotFound, "token"},
      {R"({"id":"1","application_id":"2","type":1,"token":"t","version":"1"})", Kind::typeMismatch, "version"},
      {interactionJSON(1, "", R"(,"member":{"roles":[]})"), Kind::keyNotFound, "member/joined_at"},
      {interactionJSON(2, "", R"(,"message":)" + messageJSON({}, {"author"})), Kind::keyNotFound, "message/author"},
      {interactionJSON(1, "", R"(,"locale":5)"), Kind::typeMismatch, "locale"},
  };
  // Type 2 with component data fails at data/id and type 3 with command data at data/custom_id,
  // which shows the form follows the type and not the keys found. The row with a message lacking
  // its author has no data either, yet the message is reported. Type 6 is refused outright instead
  // of read as unknown.
  for (const auto& [json, kind, path] : cases) {
    SCOPED_TRACE(json);
    expectDecodingError<Interaction>(json, kind, path);
  }
}

TEST(Interaction, TheTokenNeverReachesALog) {
  // Declared before the sink, which writes to it by reference and so must not outlive it.
  std::ostringstream lines;
  const auto sink = std::make_shared<spdlog::sinks::ostream_sink_mt>(lines);
  Logger::addSink(sink);
  const auto read = interaction(interactionJSON(1, ""));
  // Passes the secret itself. Passing the result of reveal() would hand the logger an ordinary
  // string with nothing to mask.
  Logger("InteractionTests").error("Interaction not handled", {{"id", read.id}, {"token", read.token}});
  // Sinks are shared by all loggers, so this one is taken out before the stream it writes to goes
  // away.
  Logger::removeSink(sink);
  // Shows that the line did reach the sink; without this, the next check would also pass on an
  // empty log.
  EXPECT_NE(lines.str().find("<redacted>"), std::string::npos);
  EXPECT_EQ(lines.str().find(read.token.reveal()), std::string::npos);
}

TEST(MessageInteraction, ReadsAndWritesTheSummary) {
  const std::string user = R"("user":{"id":"10","username":"ada","discriminator":"0"})";
  EXPECT_EQ(reencoded<MessageInteraction>(R"({"id":"1","type":2,"name":"roll",)" + user + "}"),
            R"({"id":"1","type":2,"name":"roll",)" + user + "}");
  // A null member reads as absent and is not written.
  EXPECT_EQ(reencoded<MessageInteraction>(R"({"id":"1","type":2,"name":"roll",)" + user + R"(,"member":null})"),
            R"({"id":"1","type":2,"name":"roll",)" + user + "}");
  expectDecodingError<MessageInteraction>(R"({"id":"1","type":6,"name":"roll",)" + user + "}", Kind::dataCorrupted, "type");
  expectDecodingError<MessageInteraction>(R"({"id":"1","type":"2","name":"roll",)" + user + "}", Kind::typeMismatch, "type");
  // The user sits inside the member here, which does not stand in for the required one at the top
  // level, so the path is "user" and not "member/user".
  expectDecodingError<MessageInteraction>(
      R"({"id":"1","type":2,"name":"roll","member":{"roles":[],"joined_at":"2021-01-01T00:00:00Z","deaf":false,"mute":false,)" +
          user + "}}",
      Kind::keyNotFound, "user");
}

}  // namespace
