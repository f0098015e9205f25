/*
 * Checks how JSON text with unpaired surrogate escapes is decoded. Such an escape reads as U+FFFD,
 * while proper pairs and the text around it are kept, in values as well as in keys. Other faults
 * still fail the document as dataCorrupted. The last test calls replacingLoneSurrogateEscapes
 * directly to pin down which escapes it rewrites.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include <simdjson.h>

#include "AmbrellCore/coding/JSONDecoder.h"
#include "AmbrellCore/coding/LoneSurrogateEscapes.h"
#include "tests/support/DecodingChecks.h"

using namespace ambrell;

namespace {

constexpr const char* kReplacement = "\xEF\xBF\xBD";  // U+FFFD in UTF-8

TEST(LoneSurrogates, ReadAsTheReplacementCharacterWhereverTheyStand) {
  const std::string r = kReplacement;
  const struct {
    const char* json;
    std::string text;
  } cases[] = {
      {R"("\udc00")", r},
      {R"("\ud800")", r},
      {R"("a\uDBFFb")", "a" + r + "b"},
      {R"("\udc00\ud800")", r + r},                         // a pair the wrong way round
      {R"("\ud83d\ude00\udc00")", "\xF0\x9F\x98\x80" + r},  // after an emoji
      {R"("\ud800\ud83d\ude00")", r + "\xF0\x9F\x98\x80"},  // before one
      {R"("\ud800\u0041")", r + "A"},                       // a high one before another escape
      {R"("\ud800\n\udc00")", r + "\n" + r},
      {R"("\\ud800")", "\\ud800"},                          // an escaped backslash, then letters
      {R"("\\\ud800")", "\\" + r},
  };
  for (const auto& [json, text] : cases) {
    SCOPED_TRACE(json);
    EXPECT_EQ(JSONDecoder().decode<std::string>(json), text);
  }
}

struct Frame {
  std::string replaced;
  std::vector<std::string> texts;
  int64_t number = 0;
  static constexpr auto codingFields() {
    return std::tuple{json::field("\xEF\xBF\xBD", &Frame::replaced), json::field("texts", &Frame::texts),
                      json::field("number", &Frame::number)};
  }
};

TEST(LoneSurrogates, InKeysAndInPaddedFramesTheRestOfTheDocumentReadsAsItCame) {
  const std::string frame = R"({"\udc00":"x","texts":["\ud800","\ud83d\ude00"],"number":7})";
  const std::string padded = frame + std::string(simdjson::SIMDJSON_PADDING, '\0');
  // The view covers the frame alone, but SIMDJSON_PADDING more bytes follow it in the same buffer,
  // since simdjson may read past the end of its input. The string padded must outlive the call.
  const Frame read = JSONDecoder().decodePadded<Frame>(std::string_view(padded.data(), frame.size()));
  EXPECT_EQ(read.replaced, "x");
  EXPECT_EQ(read.texts, (std::vector<std::string>{kReplacement, "\xF0\x9F\x98\x80"}));
  EXPECT_EQ(read.number, 7);
}

TEST(LoneSurrogates, OtherFaultsOfATextStillFailTheDocument) {
  // Some of these hold a lone surrogate next to another fault, such as a missing closing quote or
  // stray text. The raw bytes ED A0 80 are a surrogate encoded directly in UTF-8, not an escape,
  // and are refused.
  for (const char* json : {R"("\ud800)", R"("\uZZZZ")", R"("\ud800" x)", R"("\ud8)", "\"\xED\xA0\x80\"", R"("\q")"}) {
    SCOPED_TRACE(json);
    EXPECT_EQ(tarnwick::test::decodingError<std::string>(json).kind(), DecodingError::Kind::dataCorrupted);
  }
}

TEST(LoneSurrogates, OnlyEscapesOfLoneOnesAreRewrittenAndTheLengthIsKept) {
  for (const char* json : {R"("plain")", R"("\ud83d\ude00")", R"("\\udc00")", R"("\u00e9\n")", R"(["\ud8", "\u")"}) {
    SCOPED_TRACE(json);
    EXPECT_EQ(replacingLoneSurrogateEscapes(json), std::nullopt);
  }
  EXPECT_EQ(replacingLoneSurrogateEscapes(R"(["\udc00x","\ud83d\ude00","\uD800"])"),
            std::optional<std::string>(R"(["\ufffdx","\ud83d\ude00","\ufffd"])"));
}

}  // namespace
