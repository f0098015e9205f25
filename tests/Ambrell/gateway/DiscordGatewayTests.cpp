// The session object: its sockets, connection state, disconnecting, sending and guild subscriptions.
#include <gtest/gtest.h>

#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <boost/json/object.hpp>

#include "AmbrellCore/gateway/GatewayVoiceStateUpdate.h"
#include "AmbrellCore/gateway/SubscribeGuildEvts.h"
#include "tests/Ambrell/gateway/GatewayHarness.h"
#include "tests/support/CapturedLog.h"

using namespace ambrell;
using namespace tarnwick::test;

namespace {

using Frames = std::vector<boost::json::object>;

boost::json::object typing(const char* guild) { return {{"guild_id", guild}, {"typing", true}}; }
boost::json::object members(const char* guild, std::vector<std::string> ids) {
  boost::json::array list;
  for (const auto& id : ids) list.emplace_back(id);
  return {{"guild_id", guild}, {"members", list}};
}

// Guild subscription requests, in order: a guild id with a member id, or without one for typing.
void request(DiscordGateway& gateway,
             std::initializer_list<std::pair<const char*, std::optional<std::string>>> subscriptions) {
  for (const auto& [guild, member] : subscriptions) gateway.subscribeGuildEvents(guild, member);
}

TEST(DiscordGateway, WithoutATokenMakesNoSocketAndSendsNothing) {
  CapturedLog log;
  GatewayHarness harness;
  EXPECT_EQ(harness.gateway->socket(), nullptr);
  EXPECT_TRUE(harness.made.empty());
  EXPECT_FALSE(harness.gateway->send(GatewayOutgoingOpcodes::subscribeGuildEvents, SubscribeGuildEvts{.guild_id = "1"}));
  EXPECT_TRUE(log.contains("DiscordGateway: Not sending data to a non existant socket")) << log.text();
  EXPECT_FALSE(harness.gateway->connected());
  EXPECT_FALSE(harness.gateway->reachable());
}

TEST(DiscordGateway, AGivenTokenConnectsAtOnceWithTheSessionsLimits) {
  GatewayHarness harness(kGatewayToken);
  ASSERT_NE(harness.gateway->socket(), nullptr);
  ASSERT_EQ(harness.made.size(), 1u);
  EXPECT_EQ(harness.made[0].token.reveal(), kGatewayToken);
  EXPECT_EQ(harness.made[0].timeout.count(), 4.0);
  EXPECT_EQ(harness.made[0].maxMessageSize, 10485760);
  EXPECT_EQ(harness.transports.connections.size(), 1u);
}

TEST(DiscordGateway, PublishesTheCurrentSocketsSessionAndNetworkState) {
  GatewayHarness harness;
  harness.gateway->connect(Secret(kGatewayToken));
  // The socket's first look at the network happened before any handler was registered.
  EXPECT_TRUE(harness.gateway->reachable());
  harness.hello();
  EXPECT_FALSE(harness.gateway->connected()) << "a hello does not open the session";
  harness.receive(frames::userReady("s1", 1));
  EXPECT_TRUE(harness.gateway->connected());

  harness.deliveries.clear();
  harness.network->set(false);
  harness.settle();
  EXPECT_TRUE(harness.gateway->connected());
  EXPECT_FALSE(harness.gateway->reachable());
  EXPECT_EQ(harness.deliveries, std::vector<std::string>{"reachable"}) << "only what changed announces";

  harness.connection().closes(4000);
  harness.settle();
  EXPECT_FALSE(harness.gateway->connected());
}

TEST(DiscordGateway, WhatAReplacedSocketStillHadQueuedIsDropped) {
  GatewayHarness harness;
  harness.connectAndHello();
  harness.receive(frames::userReady("s1", 1));
  ASSERT_TRUE(harness.gateway->connected());
  const auto eventsBefore = harness.events.size();

  // The old socket's READY, its session-state report and its refused token are all on their way to
  // the main loop when the application switches accounts.
  harness.connection().sendsText(frames::userReady("s1", 2));
  harness.connection().closes(4004);
  harness.gateway->disconnect();
  harness.gateway->connect(Secret("mfa.other-account-token"));
  harness.settle();

  EXPECT_EQ(harness.events.size(), eventsBefore);
  EXPECT_FALSE(harness.gateway->cache().user.has_value());
  EXPECT_EQ(harness.authFailures, 0);
  EXPECT_FALSE(harness.gateway->connected());
  EXPECT_TRUE(harness.transports.connections[0]->destroyed);

  // The current socket's own reports do arrive.
  harness.hello();
  harness.connection().closes(4004);
  harness.settle();
  EXPECT_EQ(harness.authFailures, 1);
}

// A switch of accounts that comes after the session took in the refusal (a reply that was waiting
// on the main loop, such as the log-out of the refused account) does not make the refusal the new
// session's: the application hears of it while the refused socket is still the current one.
TEST(DiscordGateway, ARefusalReachesTheApplicationBeforeAnythingElseCanReplaceItsSocket) {
  GatewayHarness harness;
  harness.connectAndHello();
  // The sockets made by the time the application hears of the refusal (a new one may take the old
  // one's address, so they are counted).
  std::vector<std::size_t> socketsMadeWhenHeard;
  harness.gateway->onAuthFailure.addHandler([&] { socketsMadeWhenHeard.push_back(harness.made.size()); });
  // Queued behind the session's own handling of the refusal.
  harness.gateway->socket()->onAuthFailure.addHandler(
      [&] { harness.gateway->connect(Secret("mfa.other-account-token")); });

  harness.connection().closes(4004);
  harness.settle();
  EXPECT_EQ(socketsMadeWhenHeard, std::vector<std::size_t>{1});
  EXPECT_EQ(harness.made.size(), 2u) << "the switch did not happen";
}

TEST(DiscordGateway, EveryConnectAnnouncesItsNewSocketOnceItIsInPlace) {
  GatewayHarness harness;
  std::vector<RobustWebSocket*> announced;
  QObject::connect(harness.gateway.get(), &DiscordGateway::socketReplaced,
                   [&] { announced.push_back(harness.gateway->socket()); });
  harness.gateway->connect(Secret(kGatewayToken));
  ASSERT_EQ(announced.size(), 1u);
  EXPECT_NE(announced[0], nullptr);
  harness.gateway->connect(Secret("mfa.other-account-token"));
  ASSERT_EQ(announced.size(), 2u);
  EXPECT_EQ(announced[1], harness.gateway->socket());
  EXPECT_EQ(harness.made.size(), 2u);

  harness.gateway->disconnect();
  EXPECT_EQ(announced.size(), 2u) << "a disconnect keeps the socket";
}

TEST(DiscordGateway, DisconnectEmptiesTheAccountsStateAndClosesWith1000) {
  GatewayHarness harness;
  harness.gateway->disconnect();
  EXPECT_EQ(harness.deliveries, std::vector<std::string>{"cache"}) << "without a socket it only empties the cache";

  harness.connectAndHello();
  harness.receive(readFixture("gateway/ready-user.json"));
  ASSERT_TRUE(harness.gateway->cache().user.has_value());
  ASSERT_FALSE(harness.gateway->presences().empty());
  ASSERT_FALSE(harness.gateway->readState().empty());
  ASSERT_FALSE(harness.gateway->guildFolders().empty());
  RobustWebSocket* const socket = harness.gateway->socket();

  harness.deliveries.clear();
  harness.gateway->disconnect();
  EXPECT_EQ(harness.deliveries, (std::vector<std::string>{"presences", "readState", "guildFolders", "cache"}));
  const CachedState& cache = harness.gateway->cache();
  EXPECT_TRUE(cache.guilds.empty() && cache.members.empty() && cache.dms.empty() && cache.users.empty());
  EXPECT_FALSE(cache.user.has_value());
  EXPECT_TRUE(harness.gateway->presences().empty());
  EXPECT_TRUE(harness.gateway->readState().empty());
  EXPECT_TRUE(harness.gateway->guildFolders().empty());
  EXPECT_EQ(harness.connection().closedWith, 1000);
  EXPECT_EQ(harness.gateway->socket(), socket) << "the closed socket stays until the next connect";
  harness.settle();
  EXPECT_FALSE(harness.gateway->connected());
}

TEST(DiscordGateway, SendHandsFramesToTheOpenConnectionOnly) {
  GatewayHarness harness;
  harness.gateway->connect(Secret(kGatewayToken));
  const GatewayVoiceStateUpdate voice{};
  EXPECT_FALSE(harness.gateway->send(GatewayOutgoingOpcodes::voiceStateUpdate, voice)) << "before the hello";
  harness.hello();
  EXPECT_TRUE(harness.gateway->send(GatewayOutgoingOpcodes::voiceStateUpdate, voice));
  const auto sent = SocketHarness::sentOn(harness.connection());
  ASSERT_FALSE(sent.empty());
  EXPECT_EQ(opcodeOf(sent.back()), 4);
}

TEST(DiscordGateway, MemberSubscriptionsFollowOneGuildAtATimeAndNameEachMemberOnce) {
  GatewayHarness harness;
  harness.connectAndHello();
  DiscordGateway& gateway = *harness.gateway;
  request(gateway, {{"A", std::nullopt}, {"A", "u1"}, {"A", "u2"}, {"B", "u3"}});
  EXPECT_EQ(harness.subscriptions(), (Frames{typing("A"), members("A", {"u1"}), members("A", {"u1", "u2"}),
                                             members("B", {"u3"}), members("A", {})}));

  // Asked again: the typing subscription and the member are current, so nothing goes out.
  request(gateway, {{"A", std::nullopt}, {"B", "u3"}});
  EXPECT_EQ(harness.subscriptions().size(), 5u);

  // Back to A: its list starts afresh and B's is dropped.
  request(gateway, {{"A", "u1"}, {"A", "u4"}, {"A", "u1"}});
  const Frames sent = harness.subscriptions();
  EXPECT_EQ(Frames(sent.begin() + 5, sent.end()), (Frames{members("A", {"u1"}), members("B", {}), members("A", {"u1", "u4"})}));
}

TEST(DiscordGateway, ANewSessionForgetsTheSubscriptionsOfTheOldOne) {
  GatewayHarness harness;
  harness.connectAndHello();
  DiscordGateway& gateway = *harness.gateway;
  request(gateway, {{"A", std::nullopt}, {"B", "u1"}});

  // The connection is lost and the session cannot be resumed: the next READY is a fresh identify.
  harness.receive(frames::invalidSession(false));
  harness.timers->advance(std::chrono::seconds(5));
  harness.hello();
  harness.receive(frames::userReady("s2", 1));

  request(gateway, {{"A", std::nullopt}, {"A", "u2"}});
  EXPECT_EQ(harness.subscriptions(), (Frames{typing("A"), members("A", {"u2"})}))
      << "typing again, and no drop of B, which the new session never had";
}

TEST(DiscordGateway, OnlySubscriptionsThatWentOutAreRemembered) {
  GatewayHarness harness;
  DiscordGateway& gateway = *harness.gateway;
  gateway.subscribeGuildEvents("A", std::nullopt);  // no socket
  gateway.connect(Secret(kGatewayToken));
  request(gateway, {{"A", std::nullopt}, {"A", "u1"}});  // no hello yet
  harness.hello();
  harness.connection().failSendsWith = QStringLiteral("broken pipe");
  request(gateway, {{"A", std::nullopt}, {"B", "u2"}});
  harness.connection().failSendsWith.reset();
  EXPECT_TRUE(harness.subscriptions().empty());

  request(gateway, {{"A", std::nullopt}, {"A", "u3"}});
  EXPECT_EQ(harness.subscriptions(), (Frames{typing("A"), members("A", {"u3"})}));
}

TEST(DiscordGateway, RequestPresenceSubscribesOnlyToMembersWithoutAKnownPresence) {
  GatewayHarness harness;
  harness.connectAndHello();
  harness.dispatch("PRESENCE_UPDATE",
                   R"({"user":{"id":"u1"},"status":"idle","activities":[],"client_status":{"web":"idle"}})");
  harness.gateway->requestPresence("A", "u1");
  EXPECT_TRUE(harness.subscriptions().empty());
  harness.gateway->requestPresence("A", "u2");
  EXPECT_EQ(harness.subscriptions(), Frames{members("A", {"u2"})}) << "u1 was never recorded";
}

}  // namespace
