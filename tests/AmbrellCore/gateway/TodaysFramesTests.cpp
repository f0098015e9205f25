// Frames shaped as the service sends them today, with the codes, kinds and forms it has added since the
// records were first written: each must read, and keep what the client does not know.
#include <gtest/gtest.h>

#include <functional>
#include <variant>

#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>

#include "AmbrellCore/coding/JSONDecoder.h"
#include "AmbrellCore/gateway/GatewayIncoming.h"
#include "tests/AmbrellCore/gateway/SocketHarness.h"
#include "tests/support/CapturedLog.h"
#include "tests/support/Fixtures.h"

using namespace ambrell;
using namespace tarnwick::test;

namespace {

// The name is relative to gateway/today/ and carries its extension. The whole text is decoded as
// one frame, so a fixture holds the outer frame and not just its event data.
GatewayIncoming readFixtureFrame(const char* name) {
  return JSONDecoder().decode<GatewayIncoming>(readFixture(std::string("gateway/today/") + name));
}

TEST(TodaysFrames, EachReadsWithWhatThisClientDoesNotKnowKept) {
  const struct {
    const char* fixture;
    std::function<void(const GatewayIncoming&)> check;
  } cases[] = {
      {"message-poll-result.json",
       [](const GatewayIncoming& frame) {
         // std::get throws std::bad_variant_access when the frame decoded to some other event, so
         // a fixture that falls back to Unknown fails here instead of being checked as a message.
         const auto& message = *std::get<GatewayIncoming::MessageCreate>(frame.data).value;
         EXPECT_EQ(message.type(), MessageType::unknown);
         // One field answers both ways: it compares equal to unknown, yet keeps the 46 it was read
         // from. The write-back below depends on that kept code.
         EXPECT_EQ(message.type().rawValue(), 46);
         ASSERT_EQ(message.embeds().size(), 1u);
         EXPECT_EQ(message.embeds()[0].type->rawValue(), "poll_result");
         // at() throws when there are fewer than five fields, so this also shows that the list was
         // not cut short.
         EXPECT_EQ(message.embeds()[0].fields->at(4).value, "Noodles");
         EXPECT_EQ(message.message_reference()->message_id, "1229900112233445566");
         // Written back, it says what the service said.
         const auto written = boost::json::parse(JSONEncoder().encode(message));
         // as_int64 throws unless the value is held as a signed integer, so the code must be
         // written as a number and not as text.
         EXPECT_EQ(written.at("type").as_int64(), 46);
         EXPECT_EQ(written.at("embeds").at(0).at("type").as_string(), "poll_result");
       }},
      {"message-container-component.json",
       [](const GatewayIncoming& frame) {
         const auto& message = *std::get<GatewayIncoming::MessageCreate>(frame.data).value;
         EXPECT_EQ(message.type(), MessageType::defaultMsg);
         ASSERT_TRUE(message.components());
         ASSERT_EQ(message.components()->size(), 1u);
         EXPECT_EQ(message.components()->at(0).type, MessageComponentTypes::unknown);
         EXPECT_EQ(message.components()->at(0).type.rawValue(), 17);
         // 32768 is one more than a signed 16-bit integer can hold, so flags need a wider type.
         EXPECT_EQ(message.flags(), 32768);
         EXPECT_TRUE(message.author().bot.value_or(false));
       }},
      {"ready-restricted-emoji.json",
       [](const GatewayIncoming& frame) {
         const auto& ready = std::get<GatewayIncoming::UserReady>(frame.data).value;
         ASSERT_EQ(ready.guilds.size(), 1u);
         const auto emojis = decodedElements(ready.guilds[0].emojis);
         // ASSERT leaves only this lambda, before emojis[2] could be read out of range; the loop
         // then goes on to the next fixture.
         ASSERT_EQ(emojis.size(), 3u) << "the role-restricted emoji is not dropped";
         EXPECT_EQ(emojis[2].name, "modsonly");
         EXPECT_EQ(emojis[2].roles, (std::vector<std::string>{"1015607092838400014", "1015622192332800015"}));
         EXPECT_EQ(ready.resume_gateway_url, "wss://gateway.example.invalid");
       }},
      {"ready-supplemental-string-times.json",
       [](const GatewayIncoming& frame) {
         const auto& presences = std::get<GatewayIncoming::ReadySupplemental>(frame.data).value.merged_presences;
         const Presence& friendOnline = presences.friends.at(0);
         ASSERT_EQ(friendOnline.activities.size(), 2u);
         EXPECT_EQ(friendOnline.activities[1].created_at, 1714557001234);
         // Start and end are 215000 apart, and both are far beyond 32 bits, so the texts have to
         // be read into 64-bit integers without rounding.
         EXPECT_EQ(friendOnline.activities[1].timestamps->start, 1714557000000);
         EXPECT_EQ(friendOnline.activities[1].timestamps->end, 1714557215000);
         // The game reads from its texts; the activity whose time is no number is left out alone.
         const Presence& member = presences.guilds.at(0).at(0);
         EXPECT_EQ(member.status, PresenceStatus::dnd);
         ASSERT_EQ(member.activities.size(), 1u);
         EXPECT_EQ(member.activities[0].name, "Some Game");
         EXPECT_EQ(member.activities[0].created_at, 1714550000000);
       }},
  };
  for (const auto& [fixture, check] : cases) {
    SCOPED_TRACE(fixture);
    // Built before the frame is read, so that lines logged while decoding go to a log that belongs
    // to this fixture alone.
    CapturedLog log;
    check(readFixtureFrame(fixture));
  }
}

TEST(TodaysFrames, AnUnlistedEventBetweenTwoListedOnesIsPassedOnAndItsSequenceNumberTaken) {
  const auto frames = boost::json::parse(readFixture("gateway/today/unlisted-event-between-listed-ones.json")).as_array();
  // Opened before the harness, so the log covers the exchange from the hello onwards for the two
  // checks at the end.
  CapturedLog log(Logger::Level::debug);
  SocketHarness harness;
  // With the random share at zero the first heartbeat has no delay, which is why advancing by 0 ms
  // further down is enough to send it.
  harness.random = 0.0;
  harness.hello();
  harness.receive(frames::userReady("S1", 6));
  for (const auto& frame : frames) harness.receive(boost::json::serialize(frame));
  harness.settle();
  // The ready event is at index 0, so the three frames from the fixture are at 1 to 3.
  ASSERT_EQ(harness.events.size(), 4u);
  EXPECT_TRUE(std::holds_alternative<GatewayIncoming::TypingStart>(harness.events[1]));
  EXPECT_TRUE(std::holds_alternative<GatewayIncoming::Unknown>(harness.events[2]));
  EXPECT_TRUE(std::holds_alternative<GatewayIncoming::MessageACK>(harness.events[3]));
  harness.advance(std::chrono::milliseconds(0));
  // The heartbeat's "d" carries the last sequence number taken. Counting on from the ready frame's
  // 6, the three frames bring it to 9, with the unlisted event at 8.
  EXPECT_EQ(harness.sent().back().at("d").as_int64(), 9);
  EXPECT_FALSE(log.contains("Error decoding message")) << log.text();
  EXPECT_TRUE(log.contains("event=CONVERSATION_SUMMARY_UPDATE seq=8")) << log.text();
}

}  // namespace
