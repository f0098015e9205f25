/*
 * Verifies two small records, the voice state of a user and a stage instance, through decoding and
 * exact re-encoding. The voice state has several optional keys that disappear when null or
 * missing, next to a set of required flags. The stage instance has no optional key at all.
 * Timestamps are rewritten in one form, so input and output text may differ while the instant
 * stays the same.
 */
#include <gtest/gtest.h>

#include "AmbrellCore/models/StageInstance.h"
#include "AmbrellCore/models/VoiceState.h"
#include "tests/support/DecodingChecks.h"
#include "tests/support/JSONExpectations.h"

using namespace ambrell;
using tarnwick::test::expectDecodingError;
using tarnwick::test::reencoded;
using Kind = DecodingError::Kind;

namespace {

// The six flags that must be there, in the order they are written. The optional self_stream
// belongs between self_mute and self_video, so a case that includes it has to spell its output
// out.
const std::string kFlags = R"("deaf":false,"mute":false,"self_deaf":false,"self_mute":true,"self_video":false,"suppress":false)";

TEST(VoiceState, ReadsAndWritesBackWhatItHolds) {
  const struct {
    std::string json;
    std::string written;
  } cases[] = {
      {R"({"guild_id":null,"channel_id":null,"user_id":"1","member":null,"session_id":"s",)" + kFlags + "}",
       R"({"user_id":"1","session_id":"s","deaf":false,"mute":false,"self_deaf":false,"self_mute":true,"self_video":false,"suppress":false})"},
      {R"({"user_id":"1","session_id":"s","self_stream":false,)" + kFlags + R"(,"request_to_speak_timestamp":"2024-05-01T12:00:00Z"})",
       R"({"user_id":"1","session_id":"s","deaf":false,"mute":false,"self_deaf":false,"self_mute":true,"self_stream":false,)"
       R"("self_video":false,"suppress":false,"request_to_speak_timestamp":"2024-05-01T12:00:00.000Z"})"},
      {R"({"guild_id":"g","channel_id":"c","user_id":"1","session_id":"s",)" + kFlags +
           R"(,"request_to_speak_timestamp":"2024-05-01T12:00:00.123456+00:00"})",
       R"({"guild_id":"g","channel_id":"c","user_id":"1","session_id":"s",)" + kFlags +
           R"(,"request_to_speak_timestamp":"2024-05-01T12:00:00.123456Z"})"},
  };
  for (const auto& [json, written] : cases) {
    SCOPED_TRACE(json);
    // Fractions of a second are kept as precisely as they came: none becomes .000, while .123456
    // keeps all six digits. The offset +00:00 turns into Z.
    EXPECT_EQ(reencoded<VoiceState>(json), written);
  }
  expectDecodingError<VoiceState>(R"({"user_id":"1","deaf":false})", Kind::keyNotFound, "session_id");
  expectDecodingError<VoiceState>(
      R"({"user_id":"1","session_id":"s","deaf":false,"mute":false,"self_deaf":false,"self_mute":true,"self_video":false})",
      Kind::keyNotFound, "suppress");
}

TEST(StageInstance, AllSixKeysAreRequired) {
  const std::string stage =
      R"({"id":"1","guild_id":"2","channel_id":"3","topic":"Q&A","privacy_level":2,"discoverable_disabled":false})";
  EXPECT_EQ(reencoded<StageInstance>(stage), stage);
  // The level 3 is a valid integer but not an accepted value, and here that is an error instead of
  // an unset field.
  expectDecodingError<StageInstance>(
      R"({"id":"1","guild_id":"2","channel_id":"3","topic":"Q&A","privacy_level":3,"discoverable_disabled":false})",
      Kind::dataCorrupted, "privacy_level");
  // Two later keys are missing as well, yet the null topic is what gets reported: the first fault
  // met ends the decode.
  expectDecodingError<StageInstance>(R"({"id":"1","guild_id":"2","channel_id":"3","topic":null})", Kind::valueNotFound,
                                     "topic");
  expectDecodingError<StageInstance>(R"({"id":"1","guild_id":"2","channel_id":"3","topic":"t","privacy_level":1})",
                                     Kind::keyNotFound, "discoverable_disabled");
}

}  // namespace
