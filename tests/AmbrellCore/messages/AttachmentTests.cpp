/*
 * Checks that attachments compare by id and that they survive decoding and encoding with absent
 * keys left out. A small builder fills in the fields the equality test does not care about.
 */
#include <gtest/gtest.h>

#include "AmbrellCore/messages/Attachment.h"
#include "tests/support/DecodingChecks.h"
#include "tests/support/JSONExpectations.h"

using namespace ambrell;
using tarnwick::test::expectDecodingError;
using tarnwick::test::reencoded;
using Kind = DecodingError::Kind;

namespace {

Attachment attachment(std::string id, std::string filename = "a.png", int64_t size = 1) {
  return Attachment{.id = std::move(id), .filename = std::move(filename), .size = size, .url = "u", .proxy_url = "p"};
}

TEST(Attachment, EqualByIdAlone) {
  EXPECT_EQ(attachment("5"), attachment("5", "other.png", 99));
  EXPECT_NE(attachment("5"), attachment("6"));
  EXPECT_EQ(std::vector<Attachment>{}, std::vector<Attachment>{});
  // Ids decide the match, but a list still compares position by position, so the same two
  // attachments in another order are unequal.
  EXPECT_NE((std::vector{attachment("5"), attachment("6")}), (std::vector{attachment("6"), attachment("5")}));
}

TEST(Attachment, ReadsAndWritesBackWhatItHolds) {
  // The size is above 2147483647, the largest signed 32-bit value, so it must be held in 64 bits.
  const std::string required =
      R"("id":"1","filename":"f.txt","size":3000000000,"url":"https://a.example/f","proxy_url":"https://p.example/f")";
  // A null optional key reads as absent and is not written back.
  EXPECT_EQ(reencoded<Attachment>("{" + required + R"(,"height":null,"width":null,"description":null,"content_type":null,"ephemeral":null})"),
            "{" + required + "}");
  const std::string full =
      R"({"id":"1","filename":"f.png","description":"a cat","content_type":"image/png","size":0,"url":"u","proxy_url":"p",)"
      R"("height":10,"width":20,"ephemeral":false})";
  EXPECT_EQ(reencoded<Attachment>(full), full);
  expectDecodingError<Attachment>(R"({"id":"1","filename":"f","size":1,"url":"u"})", Kind::keyNotFound, "proxy_url");
  // Digits in a string are not converted to a number.
  expectDecodingError<Attachment>(R"({"id":"1","filename":"f","size":"1","url":"u","proxy_url":"p"})", Kind::typeMismatch,
                                  "size");
}

}  // namespace
