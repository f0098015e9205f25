/*
 * Decodes application records from JSON text, encodes them again and compares the result with the
 * exact text expected, so key order and left-out keys are checked along with the values. Broken
 * records must fail with a given kind of error and the path to the key at fault. The tables build
 * their JSON from shared fragments that hold members without the outer braces. The partial form,
 * which keeps just an id and flags, is tested last.
 */
#include <gtest/gtest.h>

#include "AmbrellCore/messages/Application.h"
#include "AmbrellCore/models/PartialApplication.h"
#include "tests/support/DecodingChecks.h"
#include "tests/support/JSONExpectations.h"

using namespace ambrell;
using tarnwick::test::expectDecodingError;
using tarnwick::test::reencoded;
using Kind = DecodingError::Kind;

namespace {

// Has no braces, so a case can wrap it and append more keys. The name says more than the decoder
// asks: the small form in the first table reads without the last four of these keys.
const std::string kRequired =
    R"("id":"7","name":"Helper","description":"d","bot_public":true,"bot_require_code_grant":false,"summary":"s","verify_key":"k")";
const std::string kMember = R"({"membership_state":2,"permissions":["*"],"team_id":"t","user":{"id":"10","username":"ada","discriminator":"0"}})";

TEST(Application, ReadsAndWritesBackWhatItHolds) {
  // In the second case the nulls and the unlisted "extra" disappear, while the empty rpc_origins
  // and the zero flags stay. rpc_origins also moves ahead of bot_public, because the writer uses
  // its own key order and not that of the input.
  const struct {
    std::string json;
    std::string written;
  } cases[] = {
      {"{" + kRequired + "}", "{" + kRequired + "}"},
      {"{" + kRequired + R"(,"team":null,"icon":null,"rpc_origins":[],"flags":0,"extra":1})",
       R"({"id":"7","name":"Helper","description":"d","rpc_origins":[],"bot_public":true,"bot_require_code_grant":false,)"
       R"("summary":"s","verify_key":"k","flags":0})"},
      {"{" + kRequired + R"(,"team":{"id":"t","members":[],"name":"T","owner_user_id":"10"}})",
       "{" + kRequired + R"(,"team":{"id":"t","members":[],"name":"T","owner_user_id":"10"}})"},
      {"{" + kRequired + R"(,"team":{"icon":"i","id":"t","members":[)" + kMember + R"(],"name":"T","owner_user_id":"10"}})",
       "{" + kRequired + R"(,"team":{"icon":"i","id":"t","members":[)" + kMember + R"(],"name":"T","owner_user_id":"10"}})"},
      // a member as the service sends it now: a role and no permissions (null reads the same)
      {"{" + kRequired + R"(,"team":{"id":"t","members":[{"membership_state":2,"role":"admin","team_id":"t",)"
       R"("user":{"id":"10","username":"ada","discriminator":"0"}},{"membership_state":1,"permissions":null,)"
       R"("team_id":"t","user":{"id":"11","username":"bo","discriminator":"0"}}],"name":"T","owner_user_id":"10"}})",
       "{" + kRequired + R"(,"team":{"id":"t","members":[{"membership_state":2,"team_id":"t",)"
       R"("user":{"id":"10","username":"ada","discriminator":"0"}},{"membership_state":1,"team_id":"t",)"
       R"("user":{"id":"11","username":"bo","discriminator":"0"}}],"name":"T","owner_user_id":"10"}})"},
      // the small form a message carries: no summary, key or bot settings; type and bot are not read
      {R"({"id":"7","name":"Helper","icon":"a1b2","description":"Rolls dice","cover_image":"c3d4","type":null,)"
       R"("bot":{"id":"7","username":"Helper","discriminator":"0","bot":true}})",
       R"({"id":"7","name":"Helper","icon":"a1b2","description":"Rolls dice","cover_image":"c3d4"})"},
  };
  for (const auto& [json, written] : cases) {
    SCOPED_TRACE(json);
    EXPECT_EQ(reencoded<Application>(json), written);
  }
}

TEST(Application, AFailingTeamMemberFailsTheTeamAndTheApplication) {
  // Stops inside the open members array, so a case that uses it must supply the member and then
  // close the array and the team.
  const std::string team = R"(,"team":{"id":"t","members":[)";
  const struct {
    std::string json;
    Kind kind;
    const char* path;
  } cases[] = {
      {R"({"id":"7","name":"Helper","summary":"s"})", Kind::keyNotFound, "description"},
      {R"({"id":"7","name":"Helper","description":"d","bot_public":"yes"})", Kind::typeMismatch, "bot_public"},
      {R"({"id":"7","name":"Helper","description":"d","verify_key":1})", Kind::typeMismatch, "verify_key"},
      {"{" + kRequired + team + R"({"membership_state":3,"permissions":[],"team_id":"t","user":{}}],"name":"T","owner_user_id":"1"}})",
       Kind::dataCorrupted, "team/members/0/membership_state"},
      {"{" + kRequired + team + R"({"membership_state":0}],"name":"T","owner_user_id":"1"}})", Kind::dataCorrupted,
       "team/members/0/membership_state"},
      {"{" + kRequired + R"(,"team":{"id":"t","name":"T","owner_user_id":"1"}})", Kind::keyNotFound, "team/members"},
      {"{" + kRequired + R"(,"owner":{"id":"10"}})", Kind::keyNotFound, "owner/username"},
  };
  // A membership_state of 0 or 3 is refused, while 1 and 2 read above. The state is also read
  // before the member's user: the case with state 3 has an empty user too, yet the state is what
  // gets reported. Optional parts are strict once present, so an owner without a username fails
  // the whole application.
  for (const auto& [json, kind, path] : cases) {
    SCOPED_TRACE(json);
    expectDecodingError<Application>(json, kind, path);
  }
}

TEST(PartialApplication, BothKeysAreRequired) {
  // The name is accepted but not held, so it is gone from the output, and id is written first
  // although flags came first in the input.
  EXPECT_EQ(reencoded<PartialApplication>(R"({"flags":8,"id":"7","name":"x"})"), R"({"id":"7","flags":8})");
  expectDecodingError<PartialApplication>(R"({"id":"7"})", Kind::keyNotFound, "flags");
  // A null under a required key is a different error from a missing key: valueNotFound here,
  // keyNotFound above.
  expectDecodingError<PartialApplication>(R"({"id":"7","flags":null})", Kind::valueNotFound, "flags");
  expectDecodingError<PartialApplication>(R"({"id":7,"flags":0})", Kind::typeMismatch, "id");
}

}  // namespace
