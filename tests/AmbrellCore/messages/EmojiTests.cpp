/*
 * Checks emojis, where no key is required, and reactions, where count, me and emoji are. Records
 * are decoded, encoded again and compared as exact text, and broken ones must fail at a given
 * path.
 */
#include <gtest/gtest.h>

#include "AmbrellCore/messages/Reaction.h"
#include "tests/support/DecodingChecks.h"
#include "tests/support/JSONExpectations.h"

using namespace ambrell;
using tarnwick::test::expectDecodingError;
using tarnwick::test::reencoded;
using Kind = DecodingError::Kind;

namespace {

TEST(Emoji, EveryKeyIsOptionalAndWrittenOnlyWhenPresent) {
  // Absent and null both lead to no key in the output, while a false flag is written, so the flags
  // have to tell false apart from not given.
  const struct {
    const char* json;
    const char* written;
  } cases[] = {
      {"{}", "{}"},
      {R"({"name":"wave"})", R"({"name":"wave"})"},
      {R"({"id":null,"name":"wave","roles":null,"user":null})", R"({"name":"wave"})"},
      {R"({"require_colons":false,"managed":false,"animated":false,"available":false})",
       R"({"require_colons":false,"managed":false,"animated":false,"available":false})"},
      // a role-restricted guild emoji names its roles by id
      {R"({"id":"1","name":"blob","roles":["2","3"],)"
       R"("user":{"id":"10","username":"ada","discriminator":"0"},"animated":true})",
       R"({"id":"1","name":"blob","roles":["2","3"],)"
       R"("user":{"id":"10","username":"ada","discriminator":"0"},"animated":true})"},
  };
  for (const auto& [json, written] : cases) {
    SCOPED_TRACE(json);
    EXPECT_EQ(reencoded<Emoji>(json), written);
  }
  expectDecodingError<Emoji>(R"({"roles":[2]})", Kind::typeMismatch, "roles/0");
  // A full role object is refused just as a number is: the list takes ids as text, and one bad
  // entry fails the emoji.
  expectDecodingError<Emoji>(R"({"roles":[{"id":"2","name":"r","color":0,"permissions":"8"}]})", Kind::typeMismatch,
                             "roles/0");
  expectDecodingError<Emoji>(R"({"animated":"true"})", Kind::typeMismatch, "animated");
}

TEST(Reaction, AllThreeKeysAreRequired) {
  // An empty emoji object satisfies the required key because nothing inside it is required. A null
  // does not, as the last check shows.
  EXPECT_EQ(reencoded<Reaction>(R"({"emoji":{},"me":false,"count":3})"), R"({"count":3,"me":false,"emoji":{}})");
  expectDecodingError<Reaction>(R"({"count":3,"emoji":{}})", Kind::keyNotFound, "me");
  expectDecodingError<Reaction>(R"({"count":3,"me":true,"emoji":null})", Kind::valueNotFound, "emoji");
}

}  // namespace
