// The profile views' session adapter over a real gateway session against the service double.
#include <gtest/gtest.h>

#include <QSignalSpy>

#include "app/profiles/GatewayProfileSession.h"
#include "tests/app/navigation/DemoSession.h"
#include "tests/fakeservice/gateway/Opcodes.h"

namespace tarnwick {
namespace {

TEST(GatewayProfileSession, ReadsTheAccountAndPresencesAndSubscribesToAMember) {
  test::DemoSession demo;
  GatewayProfileSession session(demo.gateway);
  QSignalSpy presences(&session, &ProfileSession::presencesChanged);
  EXPECT_FALSE(session.signedInUser());

  ASSERT_TRUE(demo.signIn());
  ASSERT_TRUE(test::waitUntil([&] { return session.presence("452441250201731074").has_value(); }));
  ASSERT_TRUE(session.signedInUser());
  EXPECT_EQ(session.signedInUser()->id, demo.service.model().currentUserID());
  EXPECT_EQ(session.presence("452441250201731074")->activities.at(0).state, "Out on the trail this weekend");
  EXPECT_GT(presences.count(), 0);

  // A member whose presence the session does not know yet is subscribed to in the guild.
  const std::string guildID = demo.guildNamed("Tarnwick Developers").id;
  ASSERT_FALSE(session.presence("880000000000000001"));
  session.requestPresence(guildID, "880000000000000001");
  const auto* subscription = demo.service.gateway().waitForFrame(fakeservice::opcode::subscribeGuildEvents);
  ASSERT_NE(subscription, nullptr);
  const auto& frame = subscription->d.as_object();
  EXPECT_EQ(frame.at("guild_id"), guildID.c_str());
  EXPECT_EQ(frame.at("members"), (boost::json::array{"880000000000000001"}));
}

}  // namespace
}  // namespace tarnwick
