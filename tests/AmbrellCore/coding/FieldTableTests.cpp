/*
 * Exercises JSON reading and writing driven by the codingFields tables that the small structs
 * declare. Each table binds keys to members and may attach a policy for null, missing or parallel
 * handling; the decoder and encoder walk it in order. The tests feed JSON text in and check either
 * the members or the error's kind and path, then check the exact text written. List reading in
 * parallel must give the same result, and the same first error, as reading in order.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "AmbrellCore/coding/JSONDecoder.h"
#include "AmbrellCore/coding/JSONEncoder.h"

using namespace ambrell;
using Kind = DecodingError::Kind;

namespace {

enum class Shade { light = 1, dark = 2 };
// The parameter serves as a type tag and its value is unused. The 2 is the number of listed cases,
// so it changes together with the list; a number outside the list, such as 3, is reported as
// dataCorrupted.
constexpr auto jsonEnumCases(Shade) { return json::IntCases<Shade, 2>{"Shade", {Shade::light, Shade::dark}}; }

struct Item {
  std::string id;
  std::optional<int64_t> count;
  static constexpr auto codingFields() {
    return std::tuple{json::field("id", &Item::id), json::field("count", &Item::count)};
  }
  // Lets whole vectors of items be compared in the tests below.
  bool operator==(const Item&) const = default;
};

struct Record {
  std::string name;
  Item inner;
  std::vector<Item> items;
  std::optional<Shade> shade;
  std::optional<std::string> note;
  std::optional<int64_t> seq;
  std::string email;
  std::optional<double> ratio;
  std::optional<bool> flag;
  // The order here is the order of reading and of writing, so moving an entry changes both the
  // output and which error is reported first. Without a policy, an empty optional is left out when
  // written; writesNull makes seq appear as null instead. defaultWhenMissing lets email be absent
  // or null and read as an empty string, where name would fail.
  static constexpr auto codingFields() {
    return std::tuple{json::field("name", &Record::name),
                      json::field("inner", &Record::inner),
                      json::field("items", &Record::items),
                      json::field("shade", &Record::shade),
                      json::field("note", &Record::note),
                      json::field("seq", &Record::seq, json::writesNull),
                      json::field("email", &Record::email, json::defaultWhenMissing),
                      json::field("ratio", &Record::ratio),
                      json::field("flag", &Record::flag)};
  }
};

// A fragment without outer braces or commas at its ends; each caller supplies those around it.
const std::string kValidInnerAndItems = R"("inner":{"id":"1"},"items":[{"id":"2"},{"id":"3","count":4}])";

DecodingError decodeFailure(const std::string& json) {
  try {
    JSONDecoder().decode<Record>(json);
  } catch (const DecodingError& error) {
    return error;
  }
  ADD_FAILURE() << "decoded without error: " << json;
  // FAIL cannot be used in a function that returns a value, so the failure is recorded above and
  // this placeholder lets the caller's loop go on.
  return DecodingError(Kind::dataCorrupted, {}, "");
}

TEST(FieldTable, EachErrorKindCarriesThePathToTheFailingValue) {
  // A path joins keys and list indexes with slashes and includes the missing key itself, as in
  // "inner/id". Kinds depend on what was found: for count, 1.5 is a number that is no integer
  // (dataCorrupted), while "4" is a string (typeMismatch). Broken syntax and invalid UTF-8, here
  // C3 followed by 28, fail for the whole document with an empty path.
  const struct {
    std::string json;
    Kind kind;
    const char* path;
  } cases[] = {
      {"{" + kValidInnerAndItems + "}", Kind::keyNotFound, "name"},
      {R"({"name":null,)" + kValidInnerAndItems + "}", Kind::valueNotFound, "name"},
      {R"({"name":5,)" + kValidInnerAndItems + "}", Kind::typeMismatch, "name"},
      {R"({"name":"n","inner":{},"items":[]})", Kind::keyNotFound, "inner/id"},
      {R"({"name":"n","inner":{"id":"1"},"items":[{"id":"2"},{"id":3}]})", Kind::typeMismatch, "items/1/id"},
      {R"({"name":"n","inner":{"id":"1"},"items":[{"id":"2","count":1.5}]})", Kind::dataCorrupted, "items/0/count"},
      {R"({"name":"n","inner":{"id":"1"},"items":[{"id":"2","count":"4"}]})", Kind::typeMismatch, "items/0/count"},
      {R"({"name":"n","inner":{"id":"1"},"items":[null]})", Kind::valueNotFound, "items/0"},
      {R"({"name":"n","inner":{"id":"1"},"items":{}})", Kind::typeMismatch, "items"},
      {R"({"name":"n",)" + kValidInnerAndItems + R"(,"shade":3})", Kind::dataCorrupted, "shade"},
      // optional means absent or null, never a value of another kind
      {R"({"name":"n",)" + kValidInnerAndItems + R"(,"note":5})", Kind::typeMismatch, "note"},
      {R"({"name":"n",)" + kValidInnerAndItems + R"(,"flag":1})", Kind::typeMismatch, "flag"},
      // fields are read in declaration order, whatever the order of the keys
      {R"({"items":[{"id":7}],"inner":{"id":"1"}})", Kind::keyNotFound, "name"},
      {R"(["not","an","object"])", Kind::typeMismatch, ""},
      {R"({"name":"n",)", Kind::dataCorrupted, ""},
      {"{\"name\":\"\xC3\x28\"}", Kind::dataCorrupted, ""},
  };
  for (const auto& [json, kind, path] : cases) {
    SCOPED_TRACE(json);
    const DecodingError error = decodeFailure(json);
    EXPECT_EQ(DecodingError::kindName(error.kind()), DecodingError::kindName(kind)) << error.what();
    EXPECT_EQ(error.pathText(), path);
  }
}

struct Shelf {
  std::vector<Item> items;
  static constexpr auto codingFields() { return std::tuple{json::field("items", &Shelf::items, json::inParallel)}; }
};

// {"items":[...]} of `count` items, those at the indexes in `unreadable` with a number for an id.
std::string shelfJSON(int count, const std::vector<int>& unreadable = {}) {
  std::string json = R"({"items":[)";
  for (int index = 0; index < count; ++index) {
    if (index > 0) json += ',';
    const bool broken = std::find(unreadable.begin(), unreadable.end(), index) != unreadable.end();
    // Leaving out the quotes is what makes an element unreadable: index 37 gives "id":37, a number
    // where a string is expected. Indexes divisible by three get no count, so both shapes of item
    // occur.
    const std::string id = broken ? std::to_string(index) : '"' + std::to_string(index) + '"';
    json += R"({"id":)" + id + (index % 3 == 0 ? "" : R"(,"count":)" + std::to_string(index)) + "}";
  }
  return json + "]}";
}

TEST(FieldTable, AListReadInParallelReadsAsInOrderAndFailsAtItsFirstUnreadableElement) {
  // Short lists are read on the calling thread, long ones shared out among threads; the longest makes a
  // document of about 5 MB, past the size whose parse buffers are made afresh and given back afterwards.
  for (const int count : {0, 1, 7, 8, 300, 200'000}) {
    SCOPED_TRACE(count);
    std::vector<Item> expected;
    // Must follow the same rule as shelfJSON: index 3 has no count, index 4 has count 4.
    for (int index = 0; index < count; ++index) {
      expected.push_back({std::to_string(index), index % 3 == 0 ? std::nullopt : std::optional<int64_t>(index)});
    }
    EXPECT_EQ(JSONDecoder().decode<Shelf>(shelfJSON(count)).items, expected);
  }

  // The reported element is the one with the lowest index, however the indexes are listed and
  // whichever thread fails first: {298, 2} must give items/2. The list of five checks the same
  // rule for a short list.
  const struct {
    int count;
    std::vector<int> unreadable;
    const char* path;
  } failures[] = {
      {300, {0}, "items/0/id"},
      {300, {299}, "items/299/id"},
      {300, {37, 150, 151}, "items/37/id"},
      {300, {298, 2}, "items/2/id"},
      {5, {4, 1}, "items/1/id"},
  };
  for (const auto& [count, unreadable, path] : failures) {
    SCOPED_TRACE(path);
    // Many times over, so that the threads finish in different orders.
    for (int round = 0; round < 20; ++round) {
      try {
        JSONDecoder().decode<Shelf>(shelfJSON(count, unreadable));
        ADD_FAILURE() << "decoded without error";
      } catch (const DecodingError& error) {
        EXPECT_EQ(DecodingError::kindName(error.kind()), DecodingError::kindName(Kind::typeMismatch));
        EXPECT_EQ(error.pathText(), path);
      }
    }
  }
}

TEST(FieldTable, AbsentNullAndPresentReadAsTheirPoliciesSay) {
  const JSONDecoder decoder;
  const auto absent = decoder.decode<Record>(R"({"name":"n",)" + kValidInnerAndItems + "}");
  EXPECT_FALSE(absent.note);
  EXPECT_FALSE(absent.seq);
  EXPECT_EQ(absent.email, "");
  EXPECT_EQ(absent.items, (std::vector<Item>{{"2", std::nullopt}, {"3", 4}}));

  // An explicit null reads like an absent key for the optional fields and for email.
  const auto null = decoder.decode<Record>(R"({"name":"n",)" + kValidInnerAndItems +
                                           R"(,"note":null,"seq":null,"email":null,"shade":null})");
  EXPECT_FALSE(null.note);
  EXPECT_FALSE(null.seq);
  EXPECT_FALSE(null.shade);
  EXPECT_EQ(null.email, "");

  const auto present = decoder.decode<Record>(R"({"name":"n",)" + kValidInnerAndItems +
                                              R"(,"note":"","seq":7,"email":"a@b.c","shade":2})");
  // Comparing with "" also proves presence, because an empty optional is unequal to any string.
  EXPECT_EQ(present.note, "");
  EXPECT_EQ(present.seq, 7);
  EXPECT_EQ(present.email, "a@b.c");
  EXPECT_EQ(present.shade, Shade::dark);
}

TEST(FieldTable, WritesRequiredAndPresentFieldsInDeclarationOrder) {
  const JSONEncoder encoder;
  Record record;
  record.name = "n";
  record.inner = {"1", std::nullopt};
  // The required list is written even when empty, seq as null and email as "". The optionals
  // without a policy vanish, including count inside inner.
  EXPECT_EQ(encoder.encode(record), R"({"name":"n","inner":{"id":"1"},"items":[],"seq":null,"email":""})");

  record.items = {{"2", 3}};
  record.shade = Shade::light;
  record.note = "";
  record.seq = 9;
  record.email = "e";
  record.ratio = 0.5;
  record.flag = false;
  // An optional is written whenever it holds something, so the empty note and the false flag both
  // appear. The enum is written as its number, and 0.5 in exponent form.
  EXPECT_EQ(encoder.encode(record),
            R"({"name":"n","inner":{"id":"1"},"items":[{"id":"2","count":3}],"shade":1,"note":"","seq":9,)"
            R"("email":"e","ratio":5E-1,"flag":false})");
}

TEST(FieldTable, ReaderDetails) {
  const JSONDecoder decoder;
  // an integer where a double is read
  EXPECT_EQ(decoder.decode<double>("3"), 3.0);
  EXPECT_EQ(decoder.decode<Record>(R"({"name":"n",)" + kValidInnerAndItems + R"(,"ratio":2})").ratio, 2.0);
  // an integral number where an integer is read; ranges are checked
  EXPECT_EQ(decoder.decode<int64_t>("1e3"), 1000);
  // 4294967296 is 2^32, whose low 32 bits are zero, so plain truncation would quietly give 0
  // instead of an error.
  EXPECT_THROW(decoder.decode<int32_t>("4294967296"), DecodingError);
  EXPECT_EQ(decoder.decode<uint64_t>("18446744073709551615"), UINT64_MAX);
  // One bit pattern, two meanings: reinterpreted as signed, this value would become -1, so it has
  // to be refused.
  EXPECT_THROW(decoder.decode<int64_t>("18446744073709551615"), DecodingError);
  // a repeated key: the last value wins; unknown keys are ignored
  const auto repeated = decoder.decode<Item>(R"({"id":"first","extra":{"deep":[1,2]},"id":"last"})");
  EXPECT_EQ(repeated.id, "last");
  // nesting beyond the limit is refused before any record is read
  const std::string deep = std::string(300, '[') + std::string(300, ']');
  EXPECT_THROW(decoder.decode<std::vector<int>>(deep), DecodingError);
}

TEST(FieldTable, NonFiniteNumbersAreNotWritten) {
  // JSON has no notation for NaN, so the encoder throws rather than producing text that no parser
  // must accept.
  EXPECT_THROW(JSONEncoder().encode(std::numeric_limits<double>::quiet_NaN()), EncodingError);
}

}  // namespace
