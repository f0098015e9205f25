/*
 * Asks the REST side for pages of one small channel's history and compares the ids, their order
 * and the errors with tables of expected answers. Both tests load the same world, whose messages
 * are listed out of order, so a correct page shows that the service sorts them. Each case is a
 * single GET that changes nothing, so the cases don't depend on one another.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <boost/json.hpp>

#include "tests/fakeservice/FakeService.h"
#include "tests/fakeservice/selftests/RawHttp.h"

using namespace fakeservice;
using namespace fakeservice::selftest;
namespace json = boost::json;

namespace {

// One channel holding the messages 10, 20, 30, 40 and 50.
constexpr const char* world = R"({
  "current_user": {"id": "1", "username": "me", "discriminator": "0", "email": "me@example.org",
                   "mfa_enabled": false, "premium": false},
  "guilds": [{"id": "2", "name": "Guild", "owner_id": "1",
              "channels": [{"id": "3", "type": 0, "name": "general"}],
              "members": [{"user_id": "1", "joined_at": "2024-01-01T00:00:00.000000+00:00"}]}],
  "messages": [{"id": "10", "channel_id": "3", "author_id": "1", "content": "a"},
               {"id": "30", "channel_id": "3", "author_id": "1", "content": "c"},
               {"id": "20", "channel_id": "3", "author_id": "1", "content": "b"},
               {"id": "50", "channel_id": "3", "author_id": "1", "content": "e"},
               {"id": "40", "channel_id": "3", "author_id": "1", "content": "d"}]
})";

struct PageCase {
  const char* query;
  // Compared as a whole, so a wrong order fails just as a missing message does.
  std::vector<std::string> ids;  // newest first
};

TEST(HistoryPage, PagesNewestFirstAroundBeforeOrAfterAMessage) {
  FakeService service(ServiceModel::fromJSON(world));
  ASSERT_TRUE(service.start());
  // A bound needn't be an existing message: before=35 gives 30 and 20. After takes the messages
  // nearest the bound, not the newest, so after=20 with limit 2 gives 40 and 30 rather than 50 and
  // 40. Around counts the message itself within the limit, and where older ones run out newer ones
  // fill the page: limit 4 around 10 gives 40, 30, 20 and 10. When around and before are both
  // given, around wins, as before=20 alone would leave only 10.
  const PageCase cases[] = {
      {"", {"50", "40", "30", "20", "10"}},
      {"?limit=2", {"50", "40"}},
      {"?limit=2&before=40", {"30", "20"}},
      {"?limit=2&before=35", {"30", "20"}},
      {"?limit=50&before=10", {}},
      {"?limit=2&after=20", {"40", "30"}},
      {"?limit=2&after=50", {}},
      {"?limit=3&around=30", {"40", "30", "20"}},
      {"?limit=1&around=30", {"30"}},
      {"?limit=4&around=10", {"40", "30", "20", "10"}},
      {"?around=30&before=20", {"50", "40", "30", "20", "10"}},
  };
  for (const auto& page : cases) {
    const Response response = get(service.rest().port(), QByteArray("/api/v9/channels/3/messages") + page.query);
    // Fatal, because an error's body isn't the array that is read below.
    ASSERT_EQ(response.status, 200) << page.query;
    std::vector<std::string> ids;
    const json::value messages = json::parse(response.body.toStdString());
    for (const auto& message : messages.as_array())
      ids.emplace_back(message.at("id").as_string());
    EXPECT_EQ(ids, page.ids) << page.query;
  }
}

TEST(HistoryPage, RefusesBadArgumentsAsTheServiceDoes) {
  FakeService service(ServiceModel::fromJSON(world));
  ASSERT_TRUE(service.start());
  const struct {
    const char* target;
    int status;
    // Null for the case that is recognised by its error code instead of by a named field.
    const char* errorField;
  } cases[] = {
      {"/api/v9/channels/3/messages?limit=0", 400, "limit"},
      {"/api/v9/channels/3/messages?limit=101", 400, "limit"},
      {"/api/v9/channels/3/messages?before=abc", 400, "before"},
      {"/api/v9/channels/4/messages", 404, nullptr},
  };
  for (const auto& testCase : cases) {
    const Response response = get(service.rest().port(), testCase.target);
    EXPECT_EQ(response.status, testCase.status) << testCase.target;
    const auto body = json::parse(response.body.toStdString()).as_object();
    if (testCase.errorField) EXPECT_TRUE(body.at("errors").as_object().contains(testCase.errorField)) << testCase.target;
    else EXPECT_EQ(body.at("code"), 10003);
  }
}

}  // namespace
