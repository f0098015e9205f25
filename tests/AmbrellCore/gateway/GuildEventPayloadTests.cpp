#include <gtest/gtest.h>

#include <string>

#include "AmbrellCore/coding/JSONDecoder.h"
#include "AmbrellCore/coding/JSONEncoder.h"
#include "AmbrellCore/gateway/GuildIntegrationsUpdate.h"
#include "AmbrellCore/gateway/GuildRoleDelete.h"
#include "AmbrellCore/gateway/GuildSchEvtUserEvt.h"
#include "tests/AmbrellCore/gateway/DecodingFailure.h"

using namespace ambrell;
using Kind = DecodingError::Kind;
using tarnwick::test::expectDecodingFailure;

namespace {

TEST(GuildRoleDelete, TheRoleIdTravelsUnderRoleId) {
  const auto deleted = JSONDecoder().decode<GuildRoleDelete>(R"({"guild_id":"1","role_id":"2"})");
  EXPECT_EQ(deleted.role, "2");
  EXPECT_EQ(JSONEncoder().encode(deleted), R"({"guild_id":"1","role_id":"2"})");

  expectDecodingFailure<GuildRoleDelete>(R"({"guild_id":"1","role":"2"})", Kind::keyNotFound, "role_id");
  expectDecodingFailure<GuildRoleDelete>(R"({"guild_id":"1","role_id":{"id":"2"}})", Kind::typeMismatch, "role_id");
}

TEST(GuildEventPayloads, IdsAreTextAndEveryKeyIsRequired) {
  const auto integrations = JSONDecoder().decode<GuildIntegrationsUpdate>(R"({"guild_id":"1","extra":[1]})");
  EXPECT_EQ(JSONEncoder().encode(integrations), R"({"guild_id":"1"})");
  expectDecodingFailure<GuildIntegrationsUpdate>(R"({"guild_id":1})", Kind::typeMismatch, "guild_id");
  expectDecodingFailure<GuildIntegrationsUpdate>("{}", Kind::keyNotFound, "guild_id");

  const char* full = R"({"guild_scheduled_event_id":"5","user_id":"6","guild_id":"1"})";
  const auto userEvent = JSONDecoder().decode<GuildSchEvtUserEvt>(full);
  EXPECT_EQ(userEvent.user_id, "6");
  EXPECT_EQ(JSONEncoder().encode(userEvent), full);
  expectDecodingFailure<GuildSchEvtUserEvt>(R"({"user_id":"6","guild_id":"1"})", Kind::keyNotFound,
                                            "guild_scheduled_event_id");
  expectDecodingFailure<GuildSchEvtUserEvt>(R"({"guild_scheduled_event_id":"5","guild_id":"1"})", Kind::keyNotFound,
                                            "user_id");
  expectDecodingFailure<GuildSchEvtUserEvt>(R"({"guild_scheduled_event_id":"5","user_id":"6"})", Kind::keyNotFound,
                                            "guild_id");
}

}  // namespace
