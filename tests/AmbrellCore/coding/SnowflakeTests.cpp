/*
 * Checks an id type one word wide that behaves as the text it was made from, whether or not that
 * text is a plain decimal number. A shared list of texts is run through printing, joining and
 * pairwise comparison, with std::string giving the expected results. Further tests cover copies
 * and moves, then JSON, first for a single id and then for the ids inside a Channel record. The
 * rule behind them all is that no text is normalized.
 */
#include <gtest/gtest.h>

#include <compare>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "AmbrellCore/coding/JSONDecoder.h"
#include "AmbrellCore/coding/JSONEncoder.h"
#include "AmbrellCore/coding/Snowflake.h"
#include "AmbrellCore/models/Channel.h"

using namespace ambrell;

namespace {

// Canonical decimal ids and texts that only look like them, side by side: every one must come back
// exactly as it was given.
const std::vector<std::string> kTexts = {
    "0",          "7",          "10",         "1234567890123456789", "9223372036854775807", "9223372036854775808",
    "18446744073709551615",     "99999999999999999999",             "0123",                "00",
    "+1",         "-1",         " 1",         "1 ",                  "12a",                 "@me",
    "",           "c1",         "\xef\xbc\x91",                      "1099511627776",       "9",
};

// Texts such as "0123", "+1" and " 1" would lose characters if they were parsed and printed as
// numbers, and "18446744073709551615" does not fit a signed 64-bit integer. Each has to come back
// character for character.
TEST(Snowflake, KeepsItsTextExactly) {
  for (const std::string& text : kTexts) {
    SCOPED_TRACE(text);
    const Snowflake id(text);
    EXPECT_EQ(id.str(), text);
    EXPECT_EQ(std::string(id), text);
    EXPECT_EQ(id.size(), text.size());
    EXPECT_EQ(id.empty(), text.empty());
    std::ostringstream printed;
    printed << id;
    EXPECT_EQ(printed.str(), text);
    // Joining is checked with character literals here and with std::string below, with the id on
    // either side of the plus sign.
    EXPECT_EQ("<" + id + ">", "<" + text + ">");
    EXPECT_EQ(std::string("#") + id + std::string("#"), "#" + text + "#");
  }
  // The number form takes one word, with no allocation behind it.
  EXPECT_EQ(sizeof(Snowflake), sizeof(void*));
}

// The order is that of text, not of numbers: "10" sorts before "9" because '1' is less than '9'.
// Sorted containers keyed by ids or by their text therefore agree on the order.
TEST(Snowflake, ComparesAndOrdersAsItsText) {
  for (const std::string& a : kTexts) {
    for (const std::string& b : kTexts) {
      SCOPED_TRACE(a + " <=> " + b);
      const Snowflake first(a);
      const Snowflake second(b);
      EXPECT_EQ(first == second, a == b);
      EXPECT_EQ(first == b, a == b);
      // The id is tried on both sides of the operator, against a std::string and, below, a C
      // string, so mixed comparisons need no explicit conversion.
      EXPECT_EQ(b == first, a == b);
      EXPECT_EQ(first == b.c_str(), a == b);
      EXPECT_EQ(first <=> second, a <=> b);
      EXPECT_EQ(first <=> b, a <=> b);
      EXPECT_EQ(first < b, a < b);
      EXPECT_EQ(b < first, b < a);
    }
  }
  // A map keyed by id text finds an entry by the id, without building a string.
  const std::map<std::string, int, std::less<>> byText = {{"10", 1}, {"9", 2}, {"@me", 3}};
  EXPECT_EQ(byText.find(Snowflake("9"))->second, 2);
  EXPECT_EQ(byText.find(Snowflake("@me"))->second, 3);
  // "09" has the same numeric value as the key "9" but is a different text, so the lookup must
  // fail.
  EXPECT_EQ(byText.find(Snowflake("09")), byText.end());
}

TEST(Snowflake, CopiesAndMovesKeepTheText) {
  for (const char* text : {"1234567890123456789", "@me", ""}) {
    SCOPED_TRACE(text);
    Snowflake original(text);
    Snowflake copy = original;
    EXPECT_EQ(copy, original);
    Snowflake moved = std::move(original);
    EXPECT_EQ(moved, text);
    EXPECT_TRUE(original.empty());  // NOLINT(bugprone-use-after-move): a moved-from id is empty
    original = copy;
    EXPECT_EQ(original, text);
    // Replacing the copy must leave the original alone, also for "@me", which is not held as a
    // number.
    copy = Snowflake("other");
    EXPECT_EQ(original, text);
    original = std::move(copy);
    EXPECT_EQ(original, "other");
    // The reference makes this a self-assignment, which must keep the text.
    Snowflake& self = original;
    original = self;
    EXPECT_EQ(original, "other");
  }
}

TEST(Snowflake, ReadsAndWritesJSONText) {
  const JSONDecoder decoder;
  const JSONEncoder encoder;
  // The last text is 2^63, one more than a signed 64-bit integer can hold, and still has to be
  // written back digit for digit.
  for (const char* json : {"\"1234567890123456789\"", "\"@me\"", "\"0123\"", "\"\"", "\"9223372036854775808\""}) {
    SCOPED_TRACE(json);
    EXPECT_EQ(encoder.encode(decoder.decode<Snowflake>(json)), json);
  }
  // Ids are text on the wire: a number is not read as one.
  for (const char* json : {"123", "null", "{}"}) {
    SCOPED_TRACE(json);
    EXPECT_THROW(decoder.decode<Snowflake>(json), DecodingError);
  }
}

TEST(Snowflake, RecordIdsRoundTripWhateverTheirForm) {
  const char* json =
      R"({"id":"0123","type":0,"guild_id":"@me","permission_overwrites":[{"id":"41771983423143936","type":0,)"
      R"("allow":"0","deny":"1024"},{"id":"everyone","type":1,"allow":"0","deny":"0"}],)"
      R"("last_message_id":"1234567890123456789","parent_id":""})";
  const Channel channel = JSONDecoder().decode<Channel>(json);
  EXPECT_EQ(channel.id, "0123");
  EXPECT_EQ(channel.guild_id, "@me");
  // Stops the test if the list is absent, since the next lines dereference it.
  ASSERT_TRUE(channel.permission_overwrites);
  EXPECT_EQ((*channel.permission_overwrites)[0].id, "41771983423143936");
  EXPECT_EQ((*channel.permission_overwrites)[1].id, "everyone");
  EXPECT_EQ(channel.last_message_id, std::string("1234567890123456789"));
  EXPECT_EQ(channel.parent_id, "");
  // Writing the record and reading it again shows that the encoder kept the forms too: the leading
  // zero, the words and the empty parent id.
  const Channel again = JSONDecoder().decode<Channel>(JSONEncoder().encode(channel));
  EXPECT_EQ(again.id, channel.id);
  EXPECT_EQ(again.guild_id, channel.guild_id);
  EXPECT_EQ((*again.permission_overwrites)[1].id, "everyone");
  EXPECT_EQ(again.parent_id, "");
}

}  // namespace
