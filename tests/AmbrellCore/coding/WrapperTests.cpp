/*
 * Checks three small wrappers around JSON values. One holds an id given as either text or number
 * and writes it back in the same form. Another keeps the decoding error of a single array element
 * so that the rest of the array can still be read. The third writes null when it has no value.
 */
#include <gtest/gtest.h>

#include <tuple>

#include "AmbrellCore/coding/DecodableThrowable.h"
#include "AmbrellCore/coding/HybridSnowflake.h"
#include "AmbrellCore/coding/JSONDecoder.h"
#include "AmbrellCore/coding/JSONEncoder.h"
#include "AmbrellCore/coding/NullEncodable.h"

using namespace ambrell;

namespace {

TEST(HybridSnowflake, KeepsTheFormItCameIn) {
  const JSONDecoder decoder;
  const JSONEncoder encoder;
  for (const char* json : {"\"1234567890123456789\"", "1234567890123456789", "\"\"", "\"abc\"", "-7"}) {
    SCOPED_TRACE(json);
    EXPECT_EQ(encoder.encode(decoder.decode<HybridSnowflake>(json)), json);
  }
  // The long number is 2^64 - 1, beyond the range of int64_t, so it is refused, not wrapped to a
  // negative one. As text it would be accepted.
  for (const char* json : {"1.5", "true", "{}", "18446744073709551615", "null"}) {
    SCOPED_TRACE(json);
    EXPECT_THROW(decoder.decode<HybridSnowflake>(json), DecodingError);
  }
}

// Text that is not wholly a number within int64_t gives 0: "12a" does not count as 12, and twenty
// nines overflow. One leading plus is allowed, so "+12" gives 12 but "+-1" gives 0. A result of 0
// thus does not prove that the id was "0".
TEST(HybridSnowflake, TextAndNumberValues) {
  const struct {
    HybridSnowflake id;
    std::string text;
    int64_t number;
  } cases[] = {
      {HybridSnowflake(int64_t{42}), "42", 42},
      {HybridSnowflake(std::string("1099511627776")), "1099511627776", 1099511627776},
      {HybridSnowflake(std::string("+12")), "+12", 12},
      {HybridSnowflake(std::string("-7")), "-7", -7},
      {HybridSnowflake(std::string("")), "", 0},
      {HybridSnowflake(std::string("abc")), "abc", 0},
      {HybridSnowflake(std::string("+-1")), "+-1", 0},
      {HybridSnowflake(std::string("12a")), "12a", 0},
      {HybridSnowflake(std::string("99999999999999999999")), "99999999999999999999", 0},
  };
  for (const auto& [id, text, number] : cases) {
    SCOPED_TRACE(text);
    EXPECT_EQ(id.stringValue(), text);
    EXPECT_EQ(id.intValue(), number);
  }
}

struct Role {
  std::string id;
  std::string name;
  static constexpr auto codingFields() { return std::tuple{json::field("id", &Role::id), json::field("name", &Role::name)}; }
};

TEST(DecodableThrowable, OneBadElementStaysAFailureAndTheOthersRead) {
  const auto roles = JSONDecoder().decode<std::vector<DecodableThrowable<Role>>>(
      R"([{"id":"1","name":"a"},{"id":2,"name":"b"},null,{"id":"3","name":"c"}])");
  ASSERT_EQ(roles.size(), 4u);
  ASSERT_TRUE(roles[0].value());
  EXPECT_EQ(roles[0].value()->name, "a");
  ASSERT_TRUE(roles[1].error());
  EXPECT_EQ(roles[1].error()->kind(), DecodingError::Kind::typeMismatch);
  // The path starts with the index in the outer array, so "1/id" is the id of the second element,
  // where a number stands in place of text.
  EXPECT_EQ(roles[1].error()->pathText(), "1/id");
  ASSERT_TRUE(roles[2].error());
  EXPECT_EQ(roles[2].error()->kind(), DecodingError::Kind::valueNotFound);
  EXPECT_EQ(roles[3].value()->id, "3");

  // Failed elements are dropped and the order is kept: of four, the first and last remain, so the
  // role with id "3" moves from index 3 to 1.
  const auto kept = decodedElements(roles);
  ASSERT_EQ(kept.size(), 2u);
  EXPECT_EQ(kept[1].id, "3");

  // The list itself must still be an array.
  EXPECT_THROW(JSONDecoder().decode<std::vector<DecodableThrowable<Role>>>("{}"), DecodingError);
}

TEST(NullEncodable, WritesNullWhenAbsent) {
  const JSONEncoder encoder;
  // Encoded on its own, an absent value still has to produce a JSON value, hence null and not an
  // empty output.
  EXPECT_EQ(encoder.encode(NullEncodable<int64_t>{}), "null");
  EXPECT_EQ(encoder.encode(NullEncodable<int64_t>{5}), "5");
}

}  // namespace
