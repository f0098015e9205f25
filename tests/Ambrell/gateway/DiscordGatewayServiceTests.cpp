// The session object over a real WebSocket against the local service double, as the application uses
// it. The socket's timers run on a hand-moved clock; only the network runs for real, on loopback.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "Ambrell/gateway/DiscordGateway.h"
#include "AmbrellCore/gateway/QWebSocketTransport.h"
#include "tests/fakeservice/FakeService.h"
#include "tests/fakeservice/gateway/Opcodes.h"
#include "tests/support/CapturedLog.h"
#include "tests/support/ConfigOverride.h"
#include "tests/support/EventLoop.h"
#include "tests/support/FakeReachability.h"
#include "tests/support/ManualTimerSource.h"

using namespace ambrell;
using namespace tarnwick::test;

namespace {

constexpr const char* kToken = "mfa.session-service-token-Hq52";

TEST(DiscordGatewayService, ConnectsFillsTheCacheFollowsMessagesAndDisconnects) {
  // Captured down to trace level, so that the token check at the end covers the most detailed
  // lines too.
  CapturedLog log(Logger::Level::trace);
  fakeservice::FakeService service;
  ASSERT_TRUE(service.start()) << service.errorString().toStdString();
  // The address is read only after start() has succeeded, and the override must be in place before
  // connect() runs.
  ConfigOverride config([&](AmbrellConfig& c) { c.gatewayEndpoint = service.gatewayURL().toString().toStdString(); });
  auto timers = std::make_shared<ManualTimerSource>();
  auto network = std::make_shared<FakeReachability::Network>();
  // No token is given, so no socket is made until connect(). The session then calls this factory,
  // which joins a real transport to hand-moved timers and a simulated network state. It captures
  // timers and network by reference; they are declared first and thus outlive the session.
  DiscordGateway gateway(std::nullopt, [&](Secret token, DiscordGateway::Seconds timeout, qint64 maxMessageSize) {
    return std::make_unique<RobustWebSocket>(
        std::move(token), timeout, maxMessageSize, RobustWebSocket::defaultReconnectInterval,
        RobustWebSocket::Environment{QWebSocketTransport::factory(), timers, [] { return 0.0; },
                                     std::make_unique<FakeReachability>(network), true});
  });

  // What a handler of the application sees when each event reaches it.
  std::optional<std::string> accountAtReady;
  std::size_t guildsAtReady = 0;
  std::vector<std::string> createdMessages;
  std::optional<std::string> lastMessageAtCreate;
  // State is copied inside the handler, at the moment of delivery. Reading the cache after a wait
  // could not show whether it was filled before the event was handed on.
  gateway.onEvent.addHandler([&](const GatewayIncoming::Data& event) {
    if (std::holds_alternative<GatewayIncoming::UserReady>(event)) {
      accountAtReady = gateway.cache().user->id;
      guildsAtReady = gateway.cache().guilds.size();
    }
    if (const auto* created = std::get_if<GatewayIncoming::MessageCreate>(&event)) {
      createdMessages.push_back(created->value->id());
      lastMessageAtCreate = gateway.cache().dms.at(0).last_message_id;
    }
  });

  gateway.connect(Secret(kToken));
  // Waiting for the account is enough for guildsAtReady too, as the same handler call sets both.
  ASSERT_TRUE(waitUntil([&] { return accountAtReady.has_value(); }));
  EXPECT_EQ(*accountAtReady, service.model().currentUserID());
  EXPECT_EQ(guildsAtReady, service.model().guilds().size());
  EXPECT_TRUE(waitUntil([&] { return gateway.connected(); }));
  EXPECT_EQ(gateway.cache().dms.size(), service.model().privateChannels().size());
  EXPECT_TRUE(gateway.presences().contains(*accountAtReady));
  // READY brings only the account's own presence; the others come with a later event, hence the
  // separate wait.
  EXPECT_TRUE(waitUntil([&] { return gateway.presences().size() > 1; })) << "READY_SUPPLEMENTAL's presences";

  const std::string guildID = service.model().guilds().front().id();
  gateway.subscribeGuildEvents(guildID, std::nullopt);
  const auto* subscription = service.gateway().waitForFrame(fakeservice::opcode::subscribeGuildEvents);
  ASSERT_NE(subscription, nullptr);
  // Without a member id the request asks for the guild's typing events, and the frame has no
  // member list.
  EXPECT_EQ(subscription->d, (boost::json::object{{"guild_id", guildID}, {"typing", true}}));

  const std::string dmID = gateway.cache().dms.at(0).id;
  // The other side of the conversation is the author, so the message comes from somebody else than
  // the account. Both value() and at() throw when there is no recipient.
  const std::string recipient(gateway.cache().dms.at(0).recipient_ids.value().at(0));
  const auto posted = service.world().postMessage({.channel_id = dmID, .author_id = recipient, .content = "hello"});
  ASSERT_TRUE(waitUntil([&] { return !createdMessages.empty(); }));
  EXPECT_EQ(createdMessages[0], posted.at("id").as_string());
  EXPECT_EQ(lastMessageAtCreate, std::string(posted.at("id").as_string()));

  gateway.disconnect();
  // The session's state is empty as soon as disconnect() returns. Closing the connection needs the
  // event loop, so the close code and the connected state are waited for.
  EXPECT_FALSE(gateway.cache().user.has_value());
  EXPECT_TRUE(gateway.cache().guilds.empty());
  EXPECT_TRUE(gateway.cache().dms.empty());
  EXPECT_TRUE(gateway.presences().empty());
  EXPECT_TRUE(gateway.readState().empty());
  EXPECT_TRUE(gateway.guildFolders().empty());
  ASSERT_TRUE(waitUntil([&] { return service.gateway().latest()->closeCode().has_value(); }));
  EXPECT_EQ(service.gateway().latest()->closeCode(), 1000);
  EXPECT_TRUE(waitUntil([&] { return !gateway.connected(); }));

  EXPECT_FALSE(log.contains(kToken)) << "the token never reaches the log";
}

}  // namespace
