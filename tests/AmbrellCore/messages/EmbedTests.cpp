#include <gtest/gtest.h>

#include "AmbrellCore/messages/Embed.h"
#include "tests/support/DecodingChecks.h"
#include "tests/support/JSONExpectations.h"

using namespace ambrell;
using tarnwick::test::expectDecodingError;
using tarnwick::test::reencoded;
using Kind = DecodingError::Kind;

namespace {

Embed embed(std::string_view json) { return JSONDecoder().decode<Embed>(json); }

// An absent colour counts as 0 and an absent time as 0.0, so an empty embed gives "0" + "0.0" =
// "00.0". With title T, description D and colour 16711680 the pieces are "T", "D", "16711680" and
// "0.0". A time before 1970 brings its own minus sign: a quarter of a second earlier gives "0" +
// "-0.25".
TEST(Embed, IdRunsTitleDescriptionUrlColourAndSecondsTogether) {
  const struct {
    const char* json;
    const char* id;
  } cases[] = {
      {"{}", "00.0"},
      {R"({"title":"T","description":"D","color":16711680})", "TD167116800.0"},
      {R"({"url":"https://a.example/","color":-5})", "https://a.example/-50.0"},
      // whole seconds keep ".0" and are never written with an exponent
      {R"({"timestamp":"2023-11-14T22:13:20+00:00"})", "01700000000.0"},
      {R"({"timestamp":"2023-11-14T22:13:20.5Z"})", "01700000000.5"},
      {R"({"timestamp":"2023-11-14T22:13:20.123456Z"})", "01700000000.123456"},
      {R"({"timestamp":"1970-01-01T00:00:00Z"})", "00.0"},
      {R"({"timestamp":"1969-12-31T23:59:59.75Z"})", "0-0.25"},
      {R"({"timestamp":"0001-01-01T00:00:00Z"})", "0-62135596800.0"},
      {R"({"color":0,"timestamp":"1970-01-01T00:00:01Z"})", "01.0"},
  };
  for (const auto& [json, id] : cases) {
    SCOPED_TRACE(json);
    EXPECT_EQ(embed(json).id(), id);
  }
  // only those five fields take part
  EXPECT_EQ(embed(R"({"title":"T","fields":[{"name":"a","value":"b"}],"footer":{"text":"f"},"image":{"url":"u"}})").id(),
            embed(R"({"title":"T","author":{"name":"n"}})").id());
}

TEST(Embed, FieldIdIsTheNameRunTogetherWithTheValue) {
  EXPECT_EQ((EmbedField{.name = "x", .value = "y"}).id(), "xy");
  // No separator goes between the parts, so different fields can share an id: "x" + "y" and "xy" +
  // "" are both "xy".
  EXPECT_EQ((EmbedField{.name = "x", .value = "y"}).id(), (EmbedField{.name = "xy", .value = ""}).id());
}

TEST(Embed, RoundTripsEveryPart) {
  // The keys are already in writing order, so input and output can be the same string. The height
  // of 0, the false inline and the empty field value must all survive, and the time keeps its
  // three decimals.
  const std::string full =
      R"({"title":"T","type":"gifv","description":"D","url":"https://a.example/","timestamp":"2024-05-01T12:00:00.250Z",)"
      R"("color":-1,"footer":{"text":"f","icon_url":"i","proxy_icon_url":"p"},"image":{"url":"u","proxy_url":"p","height":1,"width":2},)"
      R"("thumbnail":{"url":"t"},"video":{"url":"v","height":0},"provider":{"name":"n","url":"u"},)"
      R"("author":{"name":"a","url":"u","icon_url":"i","proxy_icon_url":"p"},"fields":[{"name":"n","value":"v","inline":false},{"name":"m","value":""}]})";
  EXPECT_EQ(reencoded<Embed>(full), full);
  // A null type is left out, but the empty provider and the empty list are present and stay. The
  // colour is one above the largest 24-bit value and is not clipped.
  EXPECT_EQ(reencoded<Embed>(R"({"type":null,"provider":{},"fields":[],"color":16777216})"),
            R"({"color":16777216,"provider":{},"fields":[]})");
  EXPECT_EQ(embed(R"({"type":"gifv"})").type, EmbedType::gifVid);
}

TEST(Embed, AnUnlistedTypeKeepsItsTextAndTheRestOfTheEmbedReads) {
  // A poll's result as the service sends it: a kind of its own, the poll in fields.
  const std::string json =
      R"({"type":"poll_result","fields":[{"name":"poll_question_text","value":"Lunch?","inline":false},)"
      R"({"name":"victor_answer_votes","value":"3","inline":false}],"title":"Lunch?","color":5793266})";
  const auto embed = JSONDecoder().decode<Embed>(json);
  // Stops the test here if the type is absent, since the lines below dereference it.
  ASSERT_TRUE(embed.type);
  EXPECT_EQ(*embed.type, EmbedType::unknown);
  EXPECT_EQ(embed.type->rawValue(), "poll_result");
  EXPECT_EQ(embed.title, "Lunch?");
  ASSERT_TRUE(embed.fields);
  EXPECT_EQ(embed.fields->at(1).value, "3");
  // The title was last in the input and comes first in the output; the unlisted kind is written
  // with its own text.
  EXPECT_EQ(JSONEncoder().encode(embed),
            R"({"title":"Lunch?","type":"poll_result","color":5793266,"fields":[{"name":"poll_question_text",)"
            R"("value":"Lunch?","inline":false},{"name":"victor_answer_votes","value":"3","inline":false}]})");
}

TEST(Embed, AFailingPartFailsTheEmbed) {
  const struct {
    const char* json;
    Kind kind;
    const char* path;
  } cases[] = {
      {R"({"type":7})", Kind::typeMismatch, "type"},
      {R"({"footer":{"icon_url":"i"}})", Kind::keyNotFound, "footer/text"},
      {R"({"thumbnail":{"proxy_url":"p"}})", Kind::keyNotFound, "thumbnail/url"},
      {R"({"author":{"name":null}})", Kind::valueNotFound, "author/name"},
      {R"({"fields":[{"name":"n","value":"v"},{"name":"n"}]})", Kind::keyNotFound, "fields/1/value"},
      {R"({"timestamp":"2024-05-01"})", Kind::dataCorrupted, "timestamp"},
      {R"({"color":"#ff0000"})", Kind::typeMismatch, "color"},
  };
  // An unlisted text is accepted as a type, but a number is not. A timestamp needs a time of day,
  // so a bare date is dataCorrupted.
  for (const auto& [json, kind, path] : cases) {
    SCOPED_TRACE(json);
    expectDecodingError<Embed>(json, kind, path);
  }
}

}  // namespace
