/*
 * Checks an optional that takes a single word, for 64-bit integers, Date, Snowflake and
 * std::string. For each kind the tests push edge values through construction, copy, move and
 * assignment, and mostly take std::optional's answer for the same values as the expected one. JSON
 * tests then use the type as a member, where none is left out unless the field asks for null.
 * Values that do not fit in the word beside its tag are held on the heap, so the assignment loops
 * deliberately cross from one form to the other.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "AmbrellCore/coding/Date.h"
#include "AmbrellCore/coding/JSONDecoder.h"
#include "AmbrellCore/coding/JSONEncoder.h"
#include "AmbrellCore/coding/PackedOptional.h"
#include "AmbrellCore/coding/PackedText.h"
#include "AmbrellCore/coding/Snowflake.h"
#include "tests/support/DecodingChecks.h"
#include "tests/support/JSONExpectations.h"

using namespace ambrell;
using tarnwick::test::expectDecodingError;
using tarnwick::test::reencoded;
using Kind = DecodingError::Kind;

namespace {

constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
// The values on either side of what fits in the word beside its tag, the ends of the range, and the
// values whose packed form has the tag's neighbours set.
const std::vector<int64_t> kEdgeValues = {0,     1,     -1,          2,           -2,  (int64_t{1} << 62) - 1,
                                          int64_t{1} << 62, -(int64_t{1} << 62), -(int64_t{1} << 62) - 1,
                                          kMin,  kMax,  kMin + 1,    kMax - 1,    1700000000000000};

TEST(PackedOptional, OneWordReadsBackEveryValueExactly) {
  // Equal sizes mean there is no separate flag for presence: the state none has to be told from
  // all 64-bit values within the same word.
  EXPECT_EQ(sizeof(PackedOptional<int64_t>), sizeof(int64_t));
  EXPECT_EQ(sizeof(PackedOptional<Date>), sizeof(int64_t));
  for (const int64_t value : kEdgeValues) {
    SCOPED_TRACE(value);
    const PackedOptional<int64_t> packed(value);
    ASSERT_TRUE(packed.has_value());
    EXPECT_TRUE(packed);
    EXPECT_EQ(*packed, value);
    EXPECT_EQ(packed.value(), value);
    EXPECT_EQ(packed.value_or(7), value);
    EXPECT_EQ(packed.asOptional(), std::optional<int64_t>(value));

    // copies, moves and assignments between the inline and the heap-held forms
    PackedOptional<int64_t> copy(packed);
    // kMin lies outside the range from -2^62 to 2^62 - 1 that fits inline, so the assignment below
    // replaces a heap-held value, with an inline or a heap-held one depending on the loop.
    PackedOptional<int64_t> assigned(kMin);
    assigned = packed;
    PackedOptional<int64_t> moved(std::move(copy));
    EXPECT_FALSE(copy.has_value());  // moved from: empty
    EXPECT_EQ(*assigned, value);
    EXPECT_EQ(*moved, value);
    // A small value replaces whatever form was held, and the assignment after it goes back to the
    // edge value, so both directions are crossed.
    moved = int64_t{5};
    EXPECT_EQ(*moved, 5);
    moved = std::optional<int64_t>(value);
    EXPECT_EQ(*moved, value);
    assigned = std::move(moved);
    EXPECT_EQ(*assigned, value);

    // The edge values serve as microsecond counts here, so a Date has to survive the same limits
    // as a plain integer.
    const Date date{std::chrono::microseconds(value)};
    EXPECT_EQ(*PackedOptional<Date>(date), date);
  }
}

TEST(PackedOptional, NoneReadsAsAStandardOptionalsNone) {
  PackedOptional<int64_t> none;
  EXPECT_FALSE(none.has_value());
  EXPECT_TRUE(none == std::nullopt);
  EXPECT_EQ(none.value_or(7), 7);
  EXPECT_THROW(static_cast<void>(none.value()), std::bad_optional_access);
  EXPECT_EQ(none.asOptional(), std::nullopt);

  PackedOptional<int64_t> held(kMax);
  held = std::nullopt;
  EXPECT_FALSE(held);
  // The first clearing was by assigning nullopt and this one is by reset(), in both cases from a
  // value at an end of the range that does not fit inline.
  held = kMin;
  held.reset();
  EXPECT_FALSE(held);
  EXPECT_FALSE(PackedOptional<int64_t>(std::optional<int64_t>()));
}

TEST(PackedOptional, ComparesAndOrdersAsAStandardOptional) {
  // None is compared along with the numbers. As in std::optional it orders below every value, even
  // kMin.
  std::vector<std::optional<int64_t>> values = {std::nullopt};
  for (const int64_t value : {kMin, int64_t{-1}, int64_t{0}, int64_t{3}, int64_t{1} << 62, kMax}) values.push_back(value);
  for (const auto& left : values) {
    for (const auto& right : values) {
      // 42 is not among the values, so in a failure message it can only stand for none.
      SCOPED_TRACE(std::to_string(left.value_or(42)) + " / " + std::to_string(right.value_or(42)));
      const PackedOptional<int64_t> a(left), b(right);
      EXPECT_EQ(a == b, left == right);
      EXPECT_EQ(a != b, left != right);
      EXPECT_EQ(a < b, left < right);
      EXPECT_EQ(a == right, left == right);
      // Comparing with a bare value needs a right side that holds one, as dereferencing an empty
      // optional is undefined.
      if (right) {
        EXPECT_EQ(a == *right, left == *right);
      }
    }
  }
}

// When empty, count and since are left out of the written object, while shown is written as null.
struct Counted {
  std::string id;
  PackedOptional<int64_t> count;
  PackedOptional<Date> since;
  PackedOptional<int64_t> shown;
  static constexpr auto codingFields() {
    return std::tuple{json::field("id", &Counted::id), json::field("count", &Counted::count),
                      json::field("since", &Counted::since), json::field("shown", &Counted::shown, json::writesNull)};
  }
};

TEST(PackedOptional, ReadsAndWritesAsAnOptionalMember) {
  const struct {
    const char* json;
    std::optional<int64_t> count;
    const char* written;
  } cases[] = {
      {R"({"id":"1"})", std::nullopt, R"({"id":"1","shown":null})"},
      {R"({"id":"1","count":null,"since":null,"shown":null})", std::nullopt, R"({"id":"1","shown":null})"},
      {R"({"id":"1","count":-9223372036854775808,"since":"2023-11-14T22:13:20+00:00","shown":0})", kMin,
       R"({"id":"1","count":-9223372036854775808,"since":"2023-11-14T22:13:20.000Z","shown":0})"},
      {R"({"id":"1","count":9223372036854775807})", kMax, R"({"id":"1","count":9223372036854775807,"shown":null})"},
  };
  for (const auto& [json, count, written] : cases) {
    SCOPED_TRACE(json);
    const Counted counted = JSONDecoder().decode<Counted>(json);
    EXPECT_EQ(counted.count, count);
    // The output is compared with its own column because it can differ from the input: a null
    // count disappears, and a date given with "+00:00" comes back with milliseconds and "Z".
    EXPECT_EQ(JSONEncoder().encode(counted), written);
  }
  expectDecodingError<Counted>(R"({"id":"1","count":"3"})", Kind::typeMismatch, "count");
  // Text is the right JSON type for a date, so "yesterday" counts as corrupted data, whereas the
  // quoted "3" above is a type mismatch.
  expectDecodingError<Counted>(R"({"id":"1","since":"yesterday"})", Kind::dataCorrupted, "since");
  // -4611686018427387905 is -2^62 - 1, the first negative number too large to sit inline, so the
  // array holds both forms and a none.
  EXPECT_EQ(reencoded<std::vector<PackedOptional<int64_t>>>(R"([1,null,-4611686018427387905])"),
            R"([1,null,-4611686018427387905])");
}

TEST(PackedOptional, AnIdInOneWordReadsAsAStandardOptional) {
  EXPECT_EQ(sizeof(PackedOptional<Snowflake>), sizeof(Snowflake));
  // A number, a text on the heap, the empty text, and none.
  const std::vector<std::optional<Snowflake>> ids = {Snowflake("1098765432109876543"), Snowflake("@me"), Snowflake(""),
                                                     std::nullopt};
  for (const auto& left : ids) {
    SCOPED_TRACE(left ? "'" + left->str() + "'" : "none");
    const PackedOptional<Snowflake> packed(left);
    // From here on left and packed agree on presence, so the branch on left below also decides
    // whether packed may be dereferenced.
    ASSERT_EQ(packed.has_value(), left.has_value());
    EXPECT_EQ(packed.asOptional(), left);
    EXPECT_EQ(packed.value_or("fallback"), left.value_or("fallback"));
    if (left) {
      EXPECT_EQ(*packed, *left);
      EXPECT_EQ(packed->str(), left->str());
      EXPECT_TRUE(packed == left->str());
    } else {
      EXPECT_TRUE(packed == std::nullopt);
      EXPECT_THROW(static_cast<void>(packed.value()), std::bad_optional_access);
    }
    for (const auto& right : ids) {
      EXPECT_EQ(packed == PackedOptional<Snowflake>(right), left == right);
      EXPECT_EQ(packed == right, left == right);
    }

    // copies, moves and assignments between every pair of forms
    for (const auto& other : ids) {
      // The target starts out as each of the four ids in turn, so 4 by 4 combinations of old and
      // new form are assigned over each other.
      PackedOptional<Snowflake> target(other);
      target = packed;
      EXPECT_EQ(target.asOptional(), left);
      PackedOptional<Snowflake> moved(std::move(target));
      EXPECT_FALSE(target.has_value());  // moved from: none
      EXPECT_EQ(moved.asOptional(), left);
      // The move above left target empty. It is filled again so that the move assignment also has
      // an old value to replace.
      target = PackedOptional<Snowflake>(other);
      target = std::move(moved);
      EXPECT_EQ(target.asOptional(), left);
      // The leading zero must survive: kept as the number 123, the id could not give back "0123".
      target = "0123";
      EXPECT_EQ(target.asOptional(), Snowflake("0123"));
      target.reset();
      EXPECT_FALSE(target);
      target.emplace("42");
      EXPECT_EQ(*target, "42");
    }
  }
}

struct Linked {
  PackedOptional<Snowflake> parent_id;
  static constexpr auto codingFields() { return std::tuple{json::field("parent_id", &Linked::parent_id)}; }
};

TEST(PackedOptional, AnIdReadsAndWritesAsAnOptionalMember) {
  // The empty object comes back as {}, so a missing id is not turned into null or an empty text.
  for (const char* json : {R"({})", R"({"parent_id":"1098765432109876543"})", R"({"parent_id":"0123"})"}) {
    SCOPED_TRACE(json);
    EXPECT_EQ(reencoded<Linked>(json), json);
  }
  // Null is checked apart from the loop because it does not come back unchanged: it reads as none,
  // which this field leaves out when written.
  EXPECT_FALSE(JSONDecoder().decode<Linked>(R"({"parent_id":null})").parent_id);
  expectDecodingError<Linked>(R"({"parent_id":12})", Kind::typeMismatch, "parent_id");
}

// The size is that of one pointer, smaller than a std::string, so the text itself lives elsewhere.
TEST(PackedOptional, ATextInOneWordReadsAsAStandardOptional) {
  EXPECT_EQ(sizeof(PackedOptional<std::string>), sizeof(void*));
  // None, the empty text, the longest and the shortest beside a short string's inline room, a text
  // with a zero byte inside, and text beyond ASCII.
  const std::vector<std::optional<std::string>> texts = {
      std::nullopt, "", std::string(15, 't'), std::string(16, 't'), std::string("nul\0inside", 10),
      "Всё о канале, на 1 024 знака и больше"};
  for (const auto& left : texts) {
    SCOPED_TRACE(left ? "'" + *left + "'" : "none");
    const PackedOptional<std::string> packed(left);
    ASSERT_EQ(packed.has_value(), left.has_value());
    EXPECT_EQ(packed.asOptional(), left);
    EXPECT_EQ(packed.value_or("fallback"), left.value_or("fallback"));
    // For none the view is empty, the same as for the empty text. Code that must tell the two
    // apart has to ask has_value().
    EXPECT_EQ(packed.view(), left.value_or(""));
    if (left) {
      EXPECT_EQ(*packed, *left);
      EXPECT_EQ(packed.value(), *left);
      EXPECT_TRUE(packed == *left);
    } else {
      EXPECT_TRUE(packed == std::nullopt);
      EXPECT_THROW(static_cast<void>(packed.value()), std::bad_optional_access);
    }
    for (const auto& right : texts) {
      EXPECT_EQ(packed == PackedOptional<std::string>(right), left == right);
      EXPECT_EQ(packed == right, left == right);
      // None sorts before the empty text, so even that pair has a strict order.
      EXPECT_EQ(packed < PackedOptional<std::string>(right), left < right);
    }

    // copies, moves and assignments between every pair of texts
    for (const auto& other : texts) {
      // Starting from each text in turn makes the assignments replace none, short and long texts
      // alike.
      PackedOptional<std::string> target(other);
      target = packed;
      EXPECT_EQ(target.asOptional(), left);
      PackedOptional<std::string> moved(std::move(target));
      EXPECT_FALSE(target.has_value());  // moved from: none
      EXPECT_EQ(moved.asOptional(), left);
      target = PackedOptional<std::string>(other);
      target = std::move(moved);
      EXPECT_EQ(target.asOptional(), left);
      // With source and target the same object, the old text must not be released before it has
      // been copied.
      const PackedOptional<std::string>& itself = target;
      target = itself;
      EXPECT_EQ(target.asOptional(), left);
      target = "replaced";
      EXPECT_EQ(*target, "replaced");
      // The other text may be none, in which case this assignment has to clear "replaced".
      target = other;
      EXPECT_EQ(target.asOptional(), other);
      target = std::nullopt;
      EXPECT_FALSE(target);
    }
  }
}

struct Described {
  PackedOptional<std::string> topic;
  static constexpr auto codingFields() { return std::tuple{json::field("topic", &Described::topic)}; }
};

TEST(PackedOptional, ATextReadsAndWritesAsAnOptionalMember) {
  for (const char* json : {R"({})", R"({"topic":""})", R"({"topic":"a topic \"quoted\", with \u0000 inside"})"}) {
    SCOPED_TRACE(json);
    EXPECT_EQ(reencoded<Described>(json), json);
  }
  EXPECT_FALSE(JSONDecoder().decode<Described>(R"({"topic":null})").topic);
  // A number is not converted to text: the member fails with its own name as the path.
  expectDecodingError<Described>(R"({"topic":12})", Kind::typeMismatch, "topic");
}

}  // namespace
