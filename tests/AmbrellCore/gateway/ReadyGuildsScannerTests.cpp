// The structural scanner that finds READY's guilds while the message is still being inflated.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "AmbrellCore/gateway/ReadyGuildsScanner.h"
#include "tests/AmbrellCore/gateway/LargeReady.h"

using namespace ambrell;

namespace {

struct Scan {
  std::vector<std::string> elements;
  bool complete = false;
  bool gaveUp = false;
  std::size_t arrayOpen = 0;
  std::size_t arrayClose = 0;
};

// Scans `text` as it would come out of the inflater: its first `firstStep` bytes, then `step` more at a
// time.
Scan scan(std::string_view text, std::size_t firstStep, std::size_t step) {
  Scan result;
  std::size_t expectedIndex = 0;
  ReadyGuildsScanner scanner([&](std::string_view element, std::size_t index) {
    // Each index must be one more than the last, starting at 0, so a guild skipped or reported
    // twice fails here.
    EXPECT_EQ(index, expectedIndex++);
    result.elements.emplace_back(element);
  });
  // The scanner is given the whole text so far each time, not just the new bytes: 10 bytes with
  // steps of 4 are scanned as 4, 8 and 10. The loop has no condition of its own because the full
  // text must be scanned before the break.
  for (std::size_t end = std::min(firstStep, text.size());; end = std::min(end + step, text.size())) {
    scanner.scan(text.substr(0, end));
    if (end == text.size()) break;
  }
  result.complete = scanner.complete();
  result.gaveUp = scanner.gaveUp();
  result.arrayOpen = scanner.arrayOpen();
  result.arrayClose = scanner.arrayClose();
  return result;
}

// A frame whose "d" holds `guilds` as the text of its "guilds".
std::string frameWith(const std::string& guilds, const std::string& before = R"("t":"READY","s":1,"op":0,)") {
  // The user before the list has a "guilds" of its own and read_state after it holds another list
  // of objects, so matching by key name alone would report {"id":"x"}.
  return "{" + before + R"("d":{"v":9,"user":{"id":"1","guilds":[{"id":"x"}]},"guilds":)" + guilds +
         R"(,"read_state":{"entries":[{"id":"5"}]}}})";
}

TEST(ReadyGuildsScanner, FindsEachGuildWhateverItsTextHolds) {
  const struct {
    const char* name;
    std::string text;
    std::vector<std::string> elements;
  } cases[] = {
      {"plain guilds", frameWith(R"([{"id":"1"}, {"id":"2","channels":[{"id":"3"}]}])"),
       {R"({"id":"1"})", R"({"id":"2","channels":[{"id":"3"}]})"}},
      {"brackets and escaped quotes in names",
       frameWith(R"([{"name":"a \"]}\" [{ b","x":"\\"},{"name":"\\\"{"}])"),
       {R"({"name":"a \"]}\" [{ b","x":"\\"})", R"({"name":"\\\"{"})"}},
      {"an empty list", frameWith("[]"), {}},
      {"whitespace between and around the guilds", frameWith(" [ \n{\"id\":\"1\"}\t,\r\n {}  ] "),
       {R"({"id":"1"})", "{}"}},
      {"the event name after d", std::string(R"({"op":0,"d":{"guilds":[{"id":"1"}]},"t":"READY"})"),
       {R"({"id":"1"})"}},
      // "guilds" elsewhere (in the user, in a guild) is not READY's list.
      {"nested lists named guilds", frameWith(R"([{"guilds":[{"id":"9"}]}])"), {R"({"guilds":[{"id":"9"}]})"}},
  };
  for (const auto& [name, text, elements] : cases) {
    SCOPED_TRACE(name);
    const Scan whole = scan(text, text.size(), 1);
    EXPECT_TRUE(whole.complete);
    EXPECT_FALSE(whole.gaveUp);
    EXPECT_EQ(whole.elements, elements);
    // Both offsets point at the brackets themselves, not past them.
    EXPECT_EQ(text[whole.arrayOpen], '[');
    EXPECT_EQ(text[whole.arrayClose], ']');
    // Byte by byte, as any chunks come: the same.
    const Scan bytes = scan(text, 1, 1);
    EXPECT_TRUE(bytes.complete);
    EXPECT_EQ(bytes.elements, elements);
    EXPECT_EQ(bytes.arrayOpen, whole.arrayOpen);
    EXPECT_EQ(bytes.arrayClose, whole.arrayClose);
  }
}

TEST(ReadyGuildsScanner, GivesUpOnWhatItDoesNotExpect) {
  const struct {
    const char* name;
    std::string text;
  } cases[] = {
      {"a second d", R"({"d":{"guilds":[]},"op":0,"d":{"guilds":[]}})"},
      {"a second guilds", R"({"d":{"guilds":[],"guilds":[{}]}})"},
      {"a guild that is no object", frameWith(R"([{"id":"1"},7])")},
      {"a guild that is a text", frameWith(R"([{"id":"1"},"7"])")},
      {"a guild that is a list", frameWith(R"([[{"id":"1"}]])")},
      {"two guilds without a comma", frameWith(R"([{"id":"1"}{"id":"2"}])")},
      {"a comma first", frameWith(R"([,{"id":"1"}])")},
      {"a comma last", frameWith(R"([{"id":"1"},])")},
      {"two commas", frameWith(R"([{"id":"1"},,{"id":"2"}])")},
      {"a colon between guilds", frameWith(R"([{"id":"1"},:{"id":"2"}])")},
      {"a key written with an escape", R"({"\u0064":{"guilds":[{}]}})"},
      {"a guilds key written with an escape", R"({"d":{"guild\u0073":[{}]}})"},
      {"another event named before d", R"({"t":"READY_SUPPLEMENTAL","d":{"guilds":[{}]}})"},
      {"an event name written with an escape", R"({"t":"READ\u0059","d":{"guilds":[{}]}})"},
      {"a list at the top", R"([{"d":{"guilds":[]}}])"},
      {"text after the frame", frameWith("[]") + " {}"},
      {"a guild closed by a bracket", frameWith(R"([{"id":"1"]])")},
      {"a list closed by a brace", frameWith(R"([{"id":"1"}})")},
      {"d that is a list", R"({"d":[{"guilds":[]}]})"},
      {"guilds that are an object", R"({"d":{"guilds":{"a":{}}}})"},
      {"nesting far too deep", frameWith("[{\"a\":" + std::string(80, '[') + std::string(80, ']') + "}]")},
  };
  for (const auto& [name, text] : cases) {
    SCOPED_TRACE(name);
    for (const std::size_t step : {text.size(), std::size_t{1}}) {
      const Scan result = scan(text, step, step);
      // Only the refusal is pinned, not gaveUp() or the guilds reported before the fault, so when
      // the scanner notices is left open.
      EXPECT_FALSE(result.complete);
    }
  }
}

TEST(ReadyGuildsScanner, AnIncompleteFrameIsNotComplete) {
  const std::string text = frameWith(R"([{"id":"1"},{"id":"2"}])");
  // The cuts fall before the second guild, at the first ] of the text, which closes the user's own
  // list ahead of the real one, and before the frame's last brace.
  for (const std::size_t cut : {text.find("{\"id\":\"2\""), text.find("]"), text.size() - 1}) {
    SCOPED_TRACE(cut);
    const Scan result = scan(text.substr(0, cut), cut, 1);
    EXPECT_FALSE(result.complete);
    // Being cut short is no reason to give up, since more bytes could still complete the frame.
    EXPECT_FALSE(result.gaveUp);
  }
}

TEST(ReadyGuildsScanner, ALargeReadyGivesTheSameGuildsInAnyChunksOfTheInflater) {
  // Long guilds, whose strings, escapes and brackets fall on every position of the scanner's blocks.
  const std::string text = tarnwick::test::largeReady(6, 3000);
  // A copy, since the parsed document is gone at the end of this statement. The scanner reports
  // raw text and these guilds are serialized anew, so the comparison holds only while largeReady
  // writes them just as Boost.JSON serializes them.
  const boost::json::array guilds = boost::json::parse(text).as_object().at("d").as_object().at("guilds").as_array();
  std::vector<std::string> expected;
  for (const auto& guild : guilds) expected.push_back(boost::json::serialize(guild));

  const Scan whole = scan(text, text.size(), 1);
  ASSERT_TRUE(whole.complete);
  EXPECT_EQ(whole.elements, expected);
  // With steps of 64 the text so far ends on multiples of 64 until its last piece; with 63 it ends
  // at 63, 126 and 189, drifting one byte further each time, and 65 drifts the other way.
  for (const std::size_t step : {1, 7, 63, 64, 65, 4096}) {
    SCOPED_TRACE(step);
    const Scan chunked = scan(text, step, step);
    EXPECT_TRUE(chunked.complete);
    EXPECT_EQ(chunked.elements, expected);
    EXPECT_EQ(chunked.arrayClose, whole.arrayClose);
  }
  // Cut once at every position of one guild's first few kilobytes.
  const std::size_t firstGuild = whole.arrayOpen + 1;
  for (std::size_t cut = firstGuild; cut < firstGuild + 2048; ++cut) {
    // The second step is as long as the text, so there are exactly two scans: up to the cut, then
    // everything.
    const Scan twice = scan(text, cut, text.size());
    ASSERT_TRUE(twice.complete) << cut;
    ASSERT_EQ(twice.elements, expected) << cut;
  }
}

}  // namespace
