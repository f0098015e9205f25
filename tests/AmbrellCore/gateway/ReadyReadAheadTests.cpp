// READY's guilds read while the message is inflated, and the rest of it read once it is complete.
#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "AmbrellCore/coding/JSONDecoder.h"
#include "AmbrellCore/gateway/ReadyReadAhead.h"
#include "tests/AmbrellCore/gateway/LargeReady.h"

using namespace ambrell;
using tarnwick::test::largeReady;

namespace {

// Follows `text` as the inflater hands it on, `step` bytes at a time, then asks for its frame.
std::optional<GatewayIncoming> readAhead(std::string_view text, std::size_t step) {
  ReadyReadAhead reader;
  for (std::size_t end = std::min(step, text.size());; end = std::min(end + step, text.size())) {
    reader.follow(text.substr(0, end));
    if (end == text.size()) break;
  }
  return reader.frame(text);
}

TEST(ReadyReadAhead, GivesTheFrameThatReadingTheWholeTextGives) {
  const std::string text = largeReady(40, 6000);
  const GatewayIncoming whole = JSONDecoder().decode<GatewayIncoming>(text);
  for (const std::size_t step : {std::size_t{256 * 1024}, std::size_t{1000}, text.size()}) {
    SCOPED_TRACE(step);
    const std::optional<GatewayIncoming> frame = readAhead(text, step);
    ASSERT_TRUE(frame);
    tarnwick::test::expectSameUserReady(*frame, whole);
  }
}

TEST(ReadyReadAhead, LeavesToTheWholeReadWhatItCannotReadAlike) {
  const auto swapped = [](std::string text, std::string_view from, std::string_view to) {
    text.replace(text.find(from), from.size(), to);
    return text;
  };
  const std::string ready = largeReady(12, 2000);
  const struct {
    const char* name;
    std::string text;
  } cases[] = {
      // The whole read fails on it, with its own error.
      {"a guild mid-list that does not read", largeReady(12, 2000, [](boost::json::object& guild, std::size_t index) {
         if (index == 7) guild["channels"].as_array()[0].as_object().erase("id");
       })},
      {"READY named after its d, as another event", swapped(swapped(ready, R"("t":"READY",)", ""), R"("op":0)",
                                                           R"("op":0,"t":"READY_SUPPLEMENTAL")")},
      {"a bot's READY", swapped(ready, R"("t":"READY")", R"("t":"READY","d":{"guilds":[]})")},
      {"a frame that is no JSON after its guilds", ready.substr(0, ready.size() - 1) + ",}"},
  };
  for (const auto& [name, text] : cases) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(readAhead(text, 4096));
  }

  // A READY of a bot account: its guilds are not a user's, and the user form of the frame does not read.
  const std::string bot = R"({"op":0,"t":"READY","s":1,"d":{"v":10,"user":{"id":"70","username":"b","discriminator":"0"},)"
                          R"("guilds":[{"id":"30","unavailable":true}],"session_id":"b0","application":{"id":"70","flags":0}}})";
  EXPECT_FALSE(readAhead(bot, 16));

  // Bytes the inflater replaced after they were followed, and a text other than the one followed.
  {
    ReadyReadAhead reader;
    reader.follow(ready);
    reader.textReplaced();
    EXPECT_FALSE(reader.frame(ready));
  }
  {
    ReadyReadAhead reader;
    reader.follow(std::string_view(ready).substr(0, ready.size() - 1));
    EXPECT_FALSE(reader.frame(ready));
  }
}

TEST(ReadyReadAhead, EndsWhileItsGuildsAreStillBeingRead) {
  // As when the connection closes in the middle of READY: the readers stop, nothing is left behind.
  const std::string text = largeReady(60, 20000);
  for (const std::size_t followed : {text.size() / 3, text.size()}) {
    ReadyReadAhead reader;
    reader.follow(std::string_view(text).substr(0, followed));
  }
}

}  // namespace
