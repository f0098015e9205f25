/*
 * Runs an amendment and a bulk deletion against a small model loaded from JSON and checks both
 * results: the event handed to a callback and the state left in the model. Each test builds its
 * own model, so changes made in one never reach the other. The callback appends to a local vector
 * it holds by reference, so that vector is declared before the WorldEvents object and outlives it.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include <boost/json.hpp>

#include "tests/fakeservice/WorldEvents.h"

using namespace fakeservice;
namespace json = boost::json;

namespace {

// One guild channel holding the messages 10, 20 and 30.
constexpr const char* world = R"({
  "current_user": {"id": "1", "username": "me", "discriminator": "0", "email": "me@example.org",
                   "mfa_enabled": false, "premium": false},
  "guilds": [{"id": "2", "name": "Guild", "owner_id": "1",
              "channels": [{"id": "3", "type": 0, "name": "general"}],
              "members": [{"user_id": "1", "joined_at": "2024-01-01T00:00:00.000000+00:00"}]}],
  "messages": [{"id": "10", "channel_id": "3", "author_id": "1", "content": "a"},
               {"id": "20", "channel_id": "3", "author_id": "1", "content": "b https://example.org"},
               {"id": "30", "channel_id": "3", "author_id": "1", "content": "c"}]
})";

// Holds copies, since the callback gets references that need not last beyond the call.
struct Dispatched {
  std::string event;
  json::value data;
};

TEST(WorldEvents, AnAmendmentSendsOnlyTheChangedKeysWithTheIdsAndKeepsThemInTheWorld) {
  ServiceModel model = ServiceModel::fromJSON(world);
  std::vector<Dispatched> sent;
  WorldEvents events(model, [&](const std::string& event, const json::value& data) { sent.push_back({event, data}); });

  const json::object preview{{"type", "link"}, {"url", "https://example.org"}};
  ASSERT_TRUE(events.amendMessage("3", "20", {{"embeds", json::array{preview}}, {"pinned", true}}));
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].event, "MESSAGE_UPDATE");
  // Boost.JSON compares objects without regard to key order, but an extra key makes them unequal,
  // so this also shows that the unchanged content stays out of the event.
  EXPECT_EQ(sent[0].data, (json::object{{"id", "20"}, {"channel_id", "3"}, {"guild_id", "2"},
                                        {"embeds", json::array{preview}}, {"pinned", true}}));
  const json::object* stored = model.message("3", "20");
  ASSERT_NE(stored, nullptr);
  EXPECT_EQ(stored->at("pinned"), true);
  EXPECT_EQ(stored->at("content"), "b https://example.org");

  EXPECT_FALSE(events.amendMessage("3", "99", {{"pinned", true}}));
  EXPECT_EQ(sent.size(), 1u) << "no event for a message that is not there";
}

TEST(WorldEvents, ABulkDeletionRemovesTheMessagesAndNamesEveryIdInOrder) {
  ServiceModel model = ServiceModel::fromJSON(world);
  std::vector<Dispatched> sent;
  WorldEvents events(model, [&](const std::string& event, const json::value& data) { sent.push_back({event, data}); });

  // The unknown id 99 sits between two real ones: it removes nothing, yet the event still names
  // it.
  events.deleteMessages("3", {"30", "99", "10"});
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].event, "MESSAGE_DELETE_BULK");
  EXPECT_EQ(sent[0].data, (json::object{{"ids", json::array{"30", "99", "10"}}, {"channel_id", "3"}, {"guild_id", "2"}}));
  // The ASSERT ends the test before the next line could index an empty list.
  ASSERT_EQ(model.messages("3").size(), 1u);
  EXPECT_EQ(model.messages("3")[0].at("id"), "20");
}

}  // namespace
