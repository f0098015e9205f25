#include <gtest/gtest.h>

#include "AmbrellCore/util/CanonicalText.h"

using namespace ambrell;

namespace {

TEST(CanonicalText, ComposedAndDecomposedFormsAreEqual) {
  const struct {
    const char* a;
    const char* b;
    bool equal;
  } cases[] = {
      {"", "", true},
      {"general", "general", true},
      {"general", "General", false},
      {"", "a", false},
      {"caf\u00e9", "cafe\u0301", true},
      {"caf\u00e9", "cafe", false},
      {"caf\u00e9", "caf\u00e8", false},
      // Hangul syllable and its jamo
      {"\ud55c", "\u1112\u1161\u11ab", true},
      // the order of combining marks of different classes does not matter, of the same class it does
      {"a\u0323\u0307", "a\u0307\u0323", true},
      {"a\u0301\u0300", "a\u0300\u0301", false},
      // a singleton whose normal form is ASCII: the Kelvin sign is K
      {"\u212a", "K", true},
      // compatibility forms are not canonical ones
      {"\ufb01", "fi", false},
  };
  for (const auto& [a, b, equal] : cases) {
    SCOPED_TRACE(std::string(a) + " | " + b);
    EXPECT_EQ(canonicallyEqual(a, b), equal);
    EXPECT_EQ(canonicallyEqual(b, a), equal);
  }
}

}  // namespace
