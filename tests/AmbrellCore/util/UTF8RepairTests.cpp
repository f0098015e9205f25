/*
 * Checks that repairing a byte string keeps well-formed UTF-8 and puts U+FFFD in place of each
 * ill-formed part.
 */
#include <gtest/gtest.h>

#include <string>

#include "AmbrellCore/util/UTF8Repair.h"

using namespace ambrell;

namespace {

TEST(UTF8Repair, EachMaximalIllFormedSubpartBecomesOneReplacement) {
  // R is U+FFFD in UTF-8. F0 9F 98 is a valid start of a four-byte sequence, so it yields one R
  // when cut short; C0 can start nothing, so C0 80 yields two.
  const std::string R = "\xEF\xBF\xBD";
  const struct {
    const char* name;
    std::string input;
    std::string expected;
  } cases[] = {
      {"well-formed text is kept", "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80z", "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80z"},
      {"truncated four-byte sequence", "a\xF0\x9F\x98z", "a" + R + "z"},
      {"truncated at the end", "a\xE2\x82", "a" + R},
      {"overlong two-byte form", "\xC0\x80", R + R},
      {"overlong three-byte form", "\xE0\x80\x80", R + R + R},
      {"surrogate", "\xED\xA0\x80", R + R + R},
      {"above U+10FFFF", "\xF4\x90\x80\x80", R + R + R + R},
      {"lone continuation byte", "x\x80y", "x" + R + "y"},
      {"byte that starts nothing", "\xF5", R},
      {"NUL is kept", std::string("a\0b", 3), std::string("a\0b", 3)},
  };
  for (const auto& [name, input, expected] : cases) {
    SCOPED_TRACE(name);
    EXPECT_EQ(replacingInvalidUTF8(input), expected);
  }
}

}  // namespace
