/*
 * Covers the records behind a user's profile and an invite, mostly by decoding JSON, encoding it
 * again and comparing exact text. The comparison shows which keys are kept, in which order, and
 * how times are normalised. The remaining tests separate three outcomes for bad input: an unknown
 * subscription code becomes no value, an unreadable integration is skipped and logged, and
 * anything else malformed fails with a kind and a path.
 */
#include <gtest/gtest.h>

#include "AmbrellCore/models/Invite.h"
#include "AmbrellCore/models/UserProfile.h"
#include "tests/AmbrellCore/models/RecordTesting.h"
#include "tests/support/CapturedLog.h"
#include "tests/support/DecodingChecks.h"

using tarnwick::test::CapturedLog;
using tarnwick::test::reencoded;

namespace {

// A fragment, not a whole object: the tests splice it in as the last member and add the closing
// brace themselves, which is why it has no trailing comma.
const std::string kUser = R"("user":{"id":"10","username":"ada","discriminator":"0"})";
// An integration as a linked account lists it, in the service's short form.
const std::string kIntegration =
    R"({"id":"i","type":"twitch","account":{"id":"a","name":"n"},"guild":{"id":"300","name":"Study Group","icon":null}})";

TEST(UserProfile, ReadsLinkedAccountsMutualGuildsAndTheMember) {
  const std::string json =
      R"({"connected_accounts":[{"id":"c","type":"github","name":"ada","verified":true,"visibility":1,"integrations":[)" +
      kIntegration +
      R"(]}],"guild_member":{"roles":["1"],"joined_at":"2021-01-01T00:00:00.000Z","deaf":false,"mute":false},)"
      R"("premium_since":"2022-01-01T00:00:00.000Z","premium_type":2,"mutual_guilds":[{"id":"300","nick":"Countess"},{"id":"301"}],)" +
      kUser + "}";
  // Written out in full because output differs from input in one place: the null icon of the
  // integration's guild is read as absent and so is not written back. The second mutual guild has
  // no nick and gains none.
  EXPECT_EQ(reencoded<UserProfile>(json),
            R"({"connected_accounts":[{"id":"c","type":"github","name":"ada","verified":true,"visibility":1,"integrations":[)"
            R"({"id":"i","type":"twitch","account":{"id":"a","name":"n"},"guild":{"id":"300","name":"Study Group"}}]}],)"
            R"("guild_member":{"roles":["1"],"joined_at":"2021-01-01T00:00:00.000Z","deaf":false,"mute":false},)"
            R"("premium_since":"2022-01-01T00:00:00.000Z","premium_type":2,)"
            R"("mutual_guilds":[{"id":"300","nick":"Countess"},{"id":"301"}],)" + kUser + "}");
  // An explicit null and a missing key read alike: mutual_guilds is null and guild_member is
  // missing, and both end up unset. The linked accounts are different, an empty list rather than
  // no list.
  const auto bare = JSONDecoder().decode<UserProfile>(R"({"connected_accounts":[],"mutual_guilds":null,)" + kUser + "}");
  EXPECT_TRUE(bare.connected_accounts.empty());
  EXPECT_FALSE(bare.mutual_guilds);
  EXPECT_FALSE(bare.guild_member);
  // a subscription kind the client does not know does not sink the profile
  EXPECT_FALSE(JSONDecoder().decode<UserProfile>(R"({"connected_accounts":[],"premium_type":3,)" + kUser + "}").premium_type);
}

// Three integrations go in: the first has no id, the second is good and the third has a number as
// its guild's id. A fault deep inside an element thus drops that whole element, yet the account
// around it survives.
TEST(UserProfile, AnIntegrationThatCannotBeReadIsLeftOutAloneAndLogged) {
  CapturedLog log;
  const auto profile = JSONDecoder().decode<UserProfile>(
      R"({"connected_accounts":[{"id":"c","type":"twitch","name":"n","integrations":[{"type":"youtube"},)" +
      kIntegration + R"(,{"id":"j","type":"guild_subscription","guild":{"id":7}}]}],)" + kUser + "}");
  ASSERT_EQ(profile.connected_accounts.size(), 1u);
  const auto& integrations = profile.connected_accounts[0].integrations;
  // The list is optional, so its presence is checked before it is dereferenced, and its size
  // before the element is read.
  ASSERT_TRUE(integrations);
  ASSERT_EQ(integrations->size(), 1u);
  EXPECT_EQ(integrations->at(0).type, "twitch");
  EXPECT_EQ(integrations->at(0).guild->name, "Study Group");
  EXPECT_TRUE(log.contains("error=keyNotFound path=connected_accounts/0/integrations/0/id")) << log.text();
  // Indexes in the log are positions in the received array, here 2, not positions in the shortened
  // result, which has only index 0.
  EXPECT_TRUE(log.contains("error=typeMismatch path=connected_accounts/0/integrations/2/guild/id")) << log.text();
}

// Leniency is confined to the integrations: a linked account without a type or a mutual guild
// without an id fails the entire profile. In the last case premium_type is a string, and unlike
// the unknown code 3 that is an error.
TEST(UserProfile, FailsWithKindAndPath) {
  const struct {
    std::string json;
    Kind kind;
    const char* path;
  } cases[] = {
      // an integration list that is no list still fails the linked account
      {R"({"connected_accounts":[{"id":"c","type":"twitch","name":"n","integrations":{}}],)" + kUser + "}",
       Kind::typeMismatch, "connected_accounts/0/integrations"},
      {R"({"connected_accounts":[{"id":"c","name":"n"}],)" + kUser + "}", Kind::keyNotFound, "connected_accounts/0/type"},
      {R"({"connected_accounts":[],"mutual_guilds":[{"nick":"x"}],)" + kUser + "}", Kind::keyNotFound,
       "mutual_guilds/0/id"},
      {R"({"connected_accounts":[]})", Kind::keyNotFound, "user"},
      {R"({"connected_accounts":[],"premium_type":"2",)" + kUser + "}", Kind::typeMismatch, "premium_type"},
  };
  for (const auto& [json, kind, path] : cases) {
    expectDecodingError<UserProfile>(json, kind, path);
  }
}

// The guild in the input is not held by the record, so it is missing from the description further
// down, while every other key appears.
TEST(Invite, ReadsTheInviterCountsAndTargetApplication) {
  const std::string json =
      R"({"code":"abc","guild":{"id":"300","name":"ignored"},"channel":{"id":"201","type":0,"name":"general"},)"
      R"("inviter":{"id":"10","username":"ada","discriminator":"0"},"target_type":2,"target_application":{"id":"7","flags":0},)"
      R"("approximate_presence_count":4,"approximate_member_count":12,"expires_at":"2024-05-08T12:00:00+00:00"})";
  const auto invite = JSONDecoder().decode<Invite>(json);
  EXPECT_EQ(invite.inviter->id, "10");
  EXPECT_EQ(invite.approximate_member_count, 12);
  EXPECT_EQ(invite.approximate_presence_count, 4);
  EXPECT_EQ(invite.target_application->id, "7");
  // The description is the type name followed by the record's JSON. The expiry goes in as
  // 12:00:00+00:00 and comes out as 12:00:00.000Z, the same instant with milliseconds and a Z.
  EXPECT_EQ(invite.debugDescription(),
            R"(Invite {"code":"abc","channel":{"id":"201","type":0,"name":"general"},)"
            R"("inviter":{"id":"10","username":"ada","discriminator":"0"},"target_type":2,"target_application":{"id":"7","flags":0},)"
            R"("approximate_presence_count":4,"approximate_member_count":12,"expires_at":"2024-05-08T12:00:00.000Z"})");
  // The null inviter is accepted as absent, so the error reported is the missing code.
  expectDecodingError<Invite>(R"({"inviter":null})", Kind::keyNotFound, "code");
  expectDecodingError<Invite>(R"({"code":"abc","target_application":{"id":"7"}})", Kind::keyNotFound,
                              "target_application/flags");
}

}  // namespace
