/*
 * Checks a box that keeps an optional value behind a single pointer and otherwise acts like
 * std::optional. The first tests cover storage: size, deep copies, moves, assignments and emplace.
 * The next ones put the box beside a std::optional holding the same value and expect the same
 * answers. The last ones pass it through JSONDecoder and JSONEncoder, as a member and as an array
 * element, where an empty box stands for an absent or null value.
 */
#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "AmbrellCore/coding/HeapOptional.h"
#include "AmbrellCore/coding/JSONDecoder.h"
#include "AmbrellCore/coding/JSONEncoder.h"
#include "tests/support/DecodingChecks.h"
#include "tests/support/JSONExpectations.h"

using namespace ambrell;
using tarnwick::test::expectDecodingError;
using tarnwick::test::reencoded;
using Kind = DecodingError::Kind;

namespace {

// The 512 bytes of padding make this far larger than a pointer, so a box that stored its value
// inline would fail the size check below.
struct Large {
  std::string name;
  std::array<char, 512> padding{};
};

// Builds a box with the same state as the given optional through the value and default
// constructors, so the comparison test does not lean on the conversion from std::optional.
HeapOptional<std::string> boxed(std::optional<std::string> value) {
  return value ? HeapOptional<std::string>(*value) : HeapOptional<std::string>();
}

TEST(HeapOptional, EmptyItIsOnePointerWide) {
  EXPECT_EQ(sizeof(HeapOptional<Large>), sizeof(void*));
  const HeapOptional<Large> empty;
  EXPECT_FALSE(empty.has_value());
  EXPECT_FALSE(empty);
  EXPECT_TRUE(empty == std::nullopt);
}

TEST(HeapOptional, CopiesAreDeepAndIndependent) {
  HeapOptional<Large> original(Large{"first"});
  HeapOptional<Large> copy(original);
  // Writing through the copy is what tells a deep copy from a shared pointer: with shared storage
  // the original would now read "changed".
  copy->name = "changed";
  EXPECT_EQ(original->name, "first");

  // assignment into a box that holds a value, into an empty one, and of an empty one
  HeapOptional<Large> holding(Large{"other"});
  HeapOptional<Large> empty;
  holding = original;
  empty = original;
  // Both targets were assigned before this write, so each must still read "first" from storage of
  // its own.
  original->name = "changed too";
  EXPECT_EQ(holding->name, "first");
  EXPECT_EQ(empty->name, "first");
  holding = HeapOptional<Large>();
  EXPECT_FALSE(holding);

  // Going through a reference makes source and destination the same box. An assignment that freed
  // its old value before copying from the source would lose "first" here.
  const HeapOptional<Large>& self = empty;
  empty = self;
  EXPECT_EQ(empty->name, "first");
}

TEST(HeapOptional, MovesAssignmentsAndEmplace) {
  HeapOptional<std::string> source(std::string("moved"));
  HeapOptional<std::string> target(std::move(source));
  EXPECT_EQ(*target, "moved");
  EXPECT_FALSE(source);  // a box moved from is empty

  target = std::nullopt;
  EXPECT_FALSE(target);
  target = std::string("assigned");
  EXPECT_EQ(*target, "assigned");
  target = std::string("again");
  EXPECT_EQ(*target, "again");
  // The arguments go to the string's count-and-character constructor, so 3 and 'x' give "xxx". The
  // call returns the new value, and the "again" held before is replaced.
  EXPECT_EQ(target.emplace(3, 'x'), "xxx");
  EXPECT_EQ(*target, "xxx");
}

TEST(HeapOptional, TakesAStandardOptionalAsItIs) {
  std::optional<std::string> inlineValue("inline");
  const HeapOptional<std::string> copied(inlineValue);
  // Clearing the source after construction shows that the box took a copy: it still reads
  // "inline".
  inlineValue->clear();
  EXPECT_EQ(*copied, "inline");
  // An empty std::optional must become an empty box, not a box around an empty string.
  EXPECT_FALSE(HeapOptional<std::string>(std::optional<std::string>()));

  HeapOptional<std::string> target(std::string("held"));
  target = std::optional<std::string>("replaced");
  EXPECT_EQ(*target, "replaced");
  target = std::optional<std::string>();
  EXPECT_FALSE(target);
}

TEST(HeapOptional, ComparesAsAStandardOptional) {
  const std::optional<std::string> none;
  // The last pair sets the empty text against none. They must differ, which a box that took an
  // empty string for absence would get wrong.
  const struct {
    std::optional<std::string> left;
    std::optional<std::string> right;
  } cases[] = {{none, none}, {none, "a"}, {"a", none}, {"a", "a"}, {"a", "b"}, {"", none}};
  for (const auto& [left, right] : cases) {
    SCOPED_TRACE(left.value_or("(none)") + " / " + right.value_or("(none)"));
    // The expected result is computed by std::optional's own operators on the same pair, so no
    // table of answers has to be kept.
    EXPECT_EQ(boxed(left) == boxed(right), left == right);
    EXPECT_EQ(boxed(left) != boxed(right), left != right);
  }
}

TEST(HeapOptional, ReadsLikeAStandardOptionalWhereOneIsExpected) {
  const HeapOptional<std::string> held(std::string("held"));
  const HeapOptional<std::string> empty;
  EXPECT_EQ(held.value(), "held");
  // The exception is the one std::optional throws, so callers that catch it need no change. The
  // cast to void only discards the result.
  EXPECT_THROW(static_cast<void>(empty.value()), std::bad_optional_access);
  EXPECT_EQ(held.value_or("fallback"), "held");
  EXPECT_EQ(empty.value_or("fallback"), "fallback");

  // handed to a caller that takes the inline form
  const auto inlineForm = [](const std::optional<std::string>& value) { return value.value_or("(none)"); };
  // The parameter is a std::optional, so the box has to convert implicitly to a temporary one for
  // this call to compile.
  EXPECT_EQ(inlineForm(held), "held");
  EXPECT_EQ(inlineForm(empty), "(none)");

  // against a value and against the inline form
  EXPECT_TRUE(held == "held");
  EXPECT_FALSE(held == "other");
  // An empty box equals no value, not even the empty text.
  EXPECT_FALSE(empty == "");
  EXPECT_TRUE(held == std::optional<std::string>("held"));
  EXPECT_FALSE(held == std::optional<std::string>());
  EXPECT_TRUE(empty == std::optional<std::string>());
  EXPECT_FALSE(empty == std::optional<std::string>(""));
}

struct BoxedItem {
  std::string id;
  std::optional<int64_t> count;
  static constexpr auto codingFields() {
    return std::tuple{json::field("id", &BoxedItem::id), json::field("count", &BoxedItem::count)};
  }
};

// The two boxes differ only in how they are written when empty: item is left out of the object,
// while shown appears as null because of json::writesNull.
struct Holder {
  std::string id;
  HeapOptional<BoxedItem> item;
  HeapOptional<BoxedItem> shown;
  static constexpr auto codingFields() {
    return std::tuple{json::field("id", &Holder::id), json::field("item", &Holder::item),
                      json::field("shown", &Holder::shown, json::writesNull)};
  }
};

TEST(HeapOptional, ReadsAndWritesAsAnOptionalMember) {
  const struct {
    const char* json;
    std::optional<std::string> itemID;
    const char* written;
  } cases[] = {
      {R"({"id":"1"})", std::nullopt, R"({"id":"1","shown":null})"},
      {R"({"id":"1","item":null,"shown":null})", std::nullopt, R"({"id":"1","shown":null})"},
      {R"({"id":"1","item":{"id":"2","count":3},"shown":{"id":"4"}})", "2",
       R"({"id":"1","item":{"id":"2","count":3},"shown":{"id":"4"}})"},
  };
  for (const auto& [json, itemID, written] : cases) {
    SCOPED_TRACE(json);
    const Holder holder = JSONDecoder().decode<Holder>(json);
    // This stops the test when presence differs, so itemID is dereferenced below only if it holds
    // a value.
    ASSERT_EQ(holder.item.has_value(), itemID.has_value());
    if (holder.item) {
      EXPECT_EQ(holder.item->id, *itemID);
    }
    EXPECT_EQ(JSONEncoder().encode(holder), written);
  }
  // The path reads "item/id": the box adds no step of its own between the member and the key
  // missing inside it.
  expectDecodingError<Holder>(R"({"id":"1","item":{"count":3}})", Kind::keyNotFound, "item/id");
  expectDecodingError<Holder>(R"({"id":"1","item":"2"})", Kind::typeMismatch, "item");
  expectDecodingError<Holder>(R"({"item":{"id":"2"}})", Kind::keyNotFound, "id");
}

TEST(HeapOptional, AsAnArrayElementNullReadsAsEmpty) {
  // The null keeps its place in the array and is written back as null, apart from the empty text
  // that follows it.
  EXPECT_EQ(reencoded<std::vector<HeapOptional<std::string>>>(R"(["a",null,""])"), R"(["a",null,""])");
  // The path "1" is the zero-based index of the number, the second element.
  expectDecodingError<std::vector<HeapOptional<std::string>>>(R"(["a",1])", Kind::typeMismatch, "1");
}

}  // namespace
