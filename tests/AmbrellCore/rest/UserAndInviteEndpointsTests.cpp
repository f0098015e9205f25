/*
 * Drives the REST client's user, guild and invite calls against a local service double and checks
 * both ends of each exchange: the request that went out, and the record or error that came back.
 * The usual path is to await a call, compare fields of the decoded result, then read the double's
 * request log. The table tests clear that log at the start of each row, so one row's request
 * cannot be taken for another's. Failing calls are unwrapped into a RequestError, whose kind and
 * status are compared instead.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <boost/json/object.hpp>

#include "AmbrellCore/rest/DiscordREST.h"
#include "tests/support/RestFixture.h"

using namespace ambrell;
using fakeservice::HttpReply;
using Items = std::vector<std::pair<QString, QString>>;
using ErrorKind = RequestError::Kind;

namespace {

constexpr const char* kSelf = "555721791897731073";
constexpr const char* kOther = "452441250201731074";
constexpr const char* kGuild = "838746714931331081";

class UserAndInviteEndpoints : public tarnwick::test::RestFixture {};

TEST_F(UserAndInviteEndpoints, AProfileAsksForMutualGuildsAlwaysAndTheGuildWhenGiven) {
  const struct {
    bool mutualGuilds;
    std::optional<std::string> guildID;
    Items query;
  } cases[] = {
      {true, std::nullopt, {{"with_mutual_guilds", "true"}}},
      {false, kGuild, {{"with_mutual_guilds", "false"}, {"guild_id", kGuild}}},
  };
  for (const auto& each : cases) {
    service.rest().clearRequests();
    const UserProfile profile = await(rest.getProfile(kOther, each.mutualGuilds, each.guildID));
    EXPECT_EQ(profile.user.id, kOther);
    EXPECT_EQ(onlyRequest().path(), QByteArray("/api/v9/users/") + kOther + "/profile");
    // Items is an ordered list, so the order of the parameters counts as well as their text. A
    // false flag is expected as the word "false", not as a missing parameter.
    EXPECT_EQ(onlyRequest().queryItems(), each.query);
  }
}

TEST_F(UserAndInviteEndpoints, UsersMembersAndTheGuildListDecodeTheirRecords) {
  EXPECT_EQ(await(rest.getCurrentUser()).id, kSelf);
  EXPECT_EQ(await(rest.getUser(kOther)).id, kOther);
  EXPECT_EQ(service.rest().last()->path(), QByteArray("/api/v9/users/") + kOther);
  const Member member = await(rest.getGuildMember(kGuild));
  EXPECT_EQ(service.rest().last()->path(), QByteArray("/api/v9/users/@me/guilds/") + kGuild + "/member");
  ASSERT_TRUE(member.user);
  EXPECT_EQ(member.user->id, kSelf);

  const auto guilds = await(rest.getGuilds());
  EXPECT_EQ(guilds.size(), service.model().guilds().size());
  EXPECT_EQ(service.rest().last()->target, "/api/v9/users/@me/guilds");
  await(rest.getGuilds("100", "50", 2));
  // The two cursors and the limit are passed by position. Distinct values (100, 50, 2) make a swap
  // of before and after show up here.
  EXPECT_EQ(service.rest().last()->queryItems(), (Items{{"before", "100"}, {"after", "50"}, {"limit", "2"}}));
}

TEST_F(UserAndInviteEndpoints, LogOutPostsBothProvidersAsNull) {
  await(rest.logOut());
  EXPECT_EQ(onlyRequest().method, "POST");
  EXPECT_EQ(onlyRequest().path(), "/api/v9/auth/logout");
  EXPECT_EQ(onlyRequest().header("content-type"), "application/json");
  // The body is compared as exact text: both keys must be present with an explicit null, in this
  // order and without spaces.
  EXPECT_EQ(onlyRequest().body, R"({"provider":null,"voip_provider":null})");
}

TEST_F(UserAndInviteEndpoints, ResolvingAnInviteAsksForCountsAndExpiryBothAlways) {
  const struct {
    bool counts, expiration;
    Items query;
  } cases[] = {
      {true, true, {{"with_counts", "true"}, {"with_expiration", "true"}}},
      {false, true, {{"with_counts", "false"}, {"with_expiration", "true"}}},
      {false, false, {{"with_counts", "false"}, {"with_expiration", "false"}}},
  };
  for (const auto& each : cases) {
    service.rest().clearRequests();
    const Invite invite = await(rest.resolveInvite("hikers2024", "hikers2024", each.counts, each.expiration));
    EXPECT_EQ(invite.code, "hikers2024");
    // The count is optional in the decoded invite, so a row with counts off must give an empty
    // value rather than zero.
    EXPECT_EQ(invite.approximate_member_count.has_value(), each.counts);
    EXPECT_EQ(onlyRequest().path(), "/api/v9/invites/hikers2024");
    EXPECT_EQ(onlyRequest().queryItems(), each.query);
  }

  // The typed text goes nowhere: only the code decides the request.
  await(rest.resolveInvite("hikers2024", "https://example.invalid/hikers2024", true, true));
  await(rest.resolveInvite("hikers2024", "anything else", true, true));
  const auto& requests = service.rest().requests();
  // The log still holds the request of the last table row, so the two calls above are read from
  // its end.
  EXPECT_EQ(requests[requests.size() - 1].target, requests[requests.size() - 2].target);
}

TEST_F(UserAndInviteEndpoints, AnInviteCodeCannotReachAnotherPath) {
  for (const char* code : {".", ".."}) {
    const RequestError error = requestError(rest.resolveInvite(code, code, true, true));
    EXPECT_EQ(error.kind(), ErrorKind::unexpectedResponseCode) << code;
    EXPECT_EQ(error.statusCode(), 404) << code;
  }
  // Draining the event loop gives a request that was merely queued the chance to reach the log
  // before it is checked for being empty. The 404 for "." and ".." must therefore come without any
  // request.
  tarnwick::test::drainEvents();
  EXPECT_TRUE(service.rest().requests().empty());

  // This code does go out, but its slashes are escaped as %2F, so it stays a single path segment
  // below invites and the 404 answers that path.
  EXPECT_EQ(requestError(rest.resolveInvite("../users/@me", "", true, true)).statusCode(), 404);
  EXPECT_EQ(onlyRequest().path(), "/api/v9/invites/..%2Fusers%2F@me");
}

TEST_F(UserAndInviteEndpoints, AnInviteAnswerThatDoesNotFitIsAJSONDecodingError) {
  // The scripted answer is valid JSON with status 200 but has no "code", so the failure arises in
  // decoding and its path names that key.
  service.rest().script("GET", "invites/*", HttpReply::json(200, boost::json::object{{"guild_id", kGuild}}));
  const RequestError error = requestError(rest.resolveInvite("hikers2024", "", true, true));
  ASSERT_EQ(error.kind(), ErrorKind::jsonDecodingError);
  EXPECT_EQ(error.decodingError()->pathText(), "code");
}

}  // namespace
