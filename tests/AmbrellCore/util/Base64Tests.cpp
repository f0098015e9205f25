/*
 * Pins down a Base64 encoder and a strict decoder. Fixed pairs check the standard alphabet and
 * padding, a table lists forms the decoder must turn into nullopt, and a round trip joins the two
 * functions.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "AmbrellCore/util/Base64.h"

using namespace ambrell;

namespace {

TEST(Base64, EncodesWithPaddingAndNoLineBreaks) {
  EXPECT_EQ(encodeBase64(""), "");
  EXPECT_EQ(encodeBase64(std::string("\x08\x01", 2)), "CAE=");
  EXPECT_EQ(encodeBase64("ab"), "YWI=");
  EXPECT_EQ(encodeBase64("abc"), "YWJj");
  EXPECT_EQ(encodeBase64(std::string("\xfb\xff\x00", 3)), "+/8A");  // the standard alphabet, not the URL one
  // 100 bytes encode to 136 characters, longer than the 76-character lines that MIME encoders wrap
  // at.
  EXPECT_EQ(encodeBase64(std::string(100, 'x')).find('\n'), std::string::npos);
}

TEST(Base64, DecodesOnlyTheStrictForm) {
  const struct {
    const char* text;
    std::optional<std::string> bytes;
  } cases[] = {
      {"", std::string()},
      {"CAE=", std::string("\x08\x01", 2)},
      {"YWI=", "ab"},
      {"YWJj", "abc"},
      {"+/8A", std::string("\xfb\xff\x00", 3)},
      {"YWI", std::nullopt},        // padding left out
      {"YQ", std::nullopt},
      {"YWI=YWI=", std::nullopt},   // padding before the end
      {"Y===", std::nullopt},
      {"====", std::nullopt},
      {"YW I=", std::nullopt},      // white space is not skipped
      {"YWI=\n", std::nullopt},
      {"-_8A", std::nullopt},       // URL-safe alphabet
      {"YW*=", std::nullopt},
  };
  for (const auto& [text, bytes] : cases) {
    SCOPED_TRACE(text);
    EXPECT_EQ(decodeBase64(text), bytes);
  }
  // The explicit length keeps the NUL and the "=" after it; a plain literal would end at "YW".
  EXPECT_EQ(decodeBase64(std::string("YW\0=", 4)), std::nullopt);
}

TEST(Base64, RoundTripsEveryByteValue) {
  std::string bytes;
  for (int value = 0; value < 256; ++value) bytes.push_back(static_cast<char>(value));
  // The lengths run from 252 to 256, which covers all three remainders modulo 3 and so each
  // padding form; the last one includes all 256 byte values.
  for (std::size_t length = 0; length <= 4; ++length) {
    const std::string part = bytes.substr(0, 252 + length);
    EXPECT_EQ(decodeBase64(encodeBase64(part)), part);
  }
}

}  // namespace
