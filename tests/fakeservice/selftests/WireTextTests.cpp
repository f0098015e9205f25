/*
 * Checks how JSON text is written when strings hold surrogates that UTF-8 doesn't allow.
 */
#include <gtest/gtest.h>

#include <boost/json.hpp>

#include "tests/fakeservice/model/WireText.h"

namespace {

TEST(WireText, ALoneSurrogateGoesOutAsItsEscapeAndEverythingElseAsItIs) {
  // The literal is split because b is a hex digit and would join the escape before it. U+D7FF,
  // just below the surrogates, and the cut-off sequence must pass unchanged.
  const boost::json::object value{{"lone", "a\xED\xB0\x80" "b\xED\xA0\x80"},
                                  {"pair", "\xF0\x9F\x98\x80"},
                                  {"plain", "\xE2\x80\xA2 \xED\x9F\xBF"},  // U+2022, U+D7FF
                                  {"cut", "\xED\xA0"}};
  EXPECT_EQ(fakeservice::wireText(value),
            "{\"lone\":\"a\\udc00b\\ud800\",\"pair\":\"\xF0\x9F\x98\x80\",\"plain\":\"\xE2\x80\xA2 \xED\x9F\xBF\","
            "\"cut\":\"\xED\xA0\"}");
}

}  // namespace
