/*
 * Tests reading and writing of Integration through two tables, one of inputs with the exact text
 * they are written back as, one of broken inputs with error kind and path. Since whole texts are
 * compared, the first table also fixes key order, the dropping of null and unlisted keys, and the
 * form in which dates are written.
 */
#include <gtest/gtest.h>

#include "AmbrellCore/models/Integration.h"
#include "tests/support/DecodingChecks.h"
#include "tests/support/JSONExpectations.h"

using namespace ambrell;
using tarnwick::test::expectDecodingError;
using tarnwick::test::reencoded;
using Kind = DecodingError::Kind;

namespace {

// Holds the required members without the outer braces, so that a case can append further keys
// before closing the object.
const std::string kRequired = R"("id":"1","name":"Stream","type":"twitch","enabled":true,"account":{"id":"a","name":"n"})";

TEST(Integration, ReadsAndWritesBackWhatItHolds) {
  // Dates are normalised on writing to milliseconds and Z: 12:00:00+00:00 becomes 12:00:00.000Z,
  // and 12:00:00.5Z becomes 12:00:00.500Z. An expire_behavior of 0 is a value and is kept, whereas
  // null is dropped. The last case spells out its result because expire_behavior is written before
  // account, so it cannot be built by appending to kRequired.
  const struct {
    std::string json;
    std::string written;
  } cases[] = {
      {"{" + kRequired + "}", "{" + kRequired + "}"},
      {"{" + kRequired + R"(,"expire_behavior":null,"application":null,"synced_at":null,"unlisted_key":[]})", "{" + kRequired + "}"},
      {R"({"id":"1","name":"Stream","type":"youtube","enabled":false,"syncing":false,"role_id":"r","enable_emoticons":true,)"
       R"("expire_behavior":0,"expire_grace_period":7,"user":{"id":"10","username":"ada","discriminator":"0"},)"
       R"("account":{"id":"a","name":"n"},"synced_at":"2024-05-01T12:00:00+00:00","subscriber_count":0,"revoked":false,)"
       R"("application":{"id":"p","name":"App","description":"d","summary":"s"}})",
       R"({"id":"1","name":"Stream","type":"youtube","enabled":false,"syncing":false,"role_id":"r","enable_emoticons":true,)"
       R"("expire_behavior":0,"expire_grace_period":7,"user":{"id":"10","username":"ada","discriminator":"0"},)"
       R"("account":{"id":"a","name":"n"},"synced_at":"2024-05-01T12:00:00.000Z","subscriber_count":0,"revoked":false,)"
       R"("application":{"id":"p","name":"App","description":"d","summary":"s"}})"},
      {"{" + kRequired + R"(,"expire_behavior":1,"synced_at":"2024-05-01T12:00:00.5Z"})",
       R"({"id":"1","name":"Stream","type":"twitch","enabled":true,"expire_behavior":1,"account":{"id":"a","name":"n"},)"
       R"("synced_at":"2024-05-01T12:00:00.500Z"})"},
  };
  for (const auto& [json, written] : cases) {
    SCOPED_TRACE(json);
    EXPECT_EQ(reencoded<Integration>(json), written);
  }
}

TEST(Integration, ReadingFailures) {
  // A missing account and a null account are told apart by kind. For type, a wrong capital as in
  // "Twitch" is refused just like an unlisted name, and a nested failure carries its parent's key,
  // as in application/summary.
  const struct {
    std::string json;
    Kind kind;
    const char* path;
  } cases[] = {
      {R"({"id":"1","name":"n","type":"Twitch","enabled":true,"account":{"id":"a","name":"n"}})", Kind::dataCorrupted, "type"},
      {R"({"id":"1","name":"n","type":"guild_subscription","enabled":true,"account":{"id":"a","name":"n"}})",
       Kind::dataCorrupted, "type"},
      {R"({"id":"1","name":"n","type":"discord","enabled":true})", Kind::keyNotFound, "account"},
      {R"({"id":"1","name":"n","type":"discord","enabled":true,"account":null})", Kind::valueNotFound, "account"},
      {"{" + kRequired + R"(,"expire_behavior":2})", Kind::dataCorrupted, "expire_behavior"},
      {"{" + kRequired + R"(,"synced_at":"yesterday"})", Kind::dataCorrupted, "synced_at"},
      {"{" + kRequired + R"(,"application":{"id":"p","name":"App","description":"d"}})", Kind::keyNotFound,
       "application/summary"},
      {R"({"id":1,"name":"n","type":"discord","enabled":true,"account":{"id":"a","name":"n"}})", Kind::typeMismatch, "id"},
  };
  for (const auto& [json, kind, path] : cases) {
    SCOPED_TRACE(json);
    // The trace above holds the input, which tells apart the two cases that share both kind and
    // path.
    expectDecodingError<Integration>(json, kind, path);
  }
}

}  // namespace
