// What the service sends that this client does not expect, through a real session against the double:
// a lone surrogate in a frame and a presence status it does not name each leave the rest of the frame
// as it came.
#include <gtest/gtest.h>

#include <optional>
#include <utility>
#include <string>
#include <vector>

#include "Ambrell/gateway/DiscordGateway.h"
#include "AmbrellCore/gateway/QWebSocketTransport.h"
#include "tests/fakeservice/FakeService.h"
#include "tests/support/ConfigOverride.h"
#include "tests/support/EventLoop.h"
#include "tests/support/FakeReachability.h"
#include "tests/support/ManualTimerSource.h"

using namespace ambrell;
using namespace tarnwick::test;

namespace {

constexpr const char* kHostileFramesToken = "hostile-frames-token-Zt41";

// A session of the client signed in to `service`, with its timers standing still.
struct HostileFramesSession {
  // The gateway is built while the endpoint override is in force, so the socket it opens goes to
  // the test's own service. The factory captures `this` and reads `timers` and `network` when the
  // gateway asks for a socket, by which time both are set.
  explicit HostileFramesSession(fakeservice::FakeService& service)
      : config([&](AmbrellConfig& c) { c.gatewayEndpoint = service.gatewayURL().toString().toStdString(); }),
        gateway(std::nullopt, [this](Secret token, DiscordGateway::Seconds timeout, qint64 maxMessageSize) {
          return std::make_unique<RobustWebSocket>(
              std::move(token), timeout, maxMessageSize, RobustWebSocket::defaultReconnectInterval,
              RobustWebSocket::Environment{QWebSocketTransport::factory(), timers, [] { return 0.0; },
                                           std::make_unique<FakeReachability>(network), true});
        }) {
    gateway.onEvent.addHandler([this](const GatewayIncoming::Data& event) {
      if (const auto* created = std::get_if<GatewayIncoming::MessageCreate>(&event)) created_.push_back(created->value);
    });
    // Connecting comes after the handler is added, so no message event can arrive before there is
    // something to keep it.
    gateway.connect(Secret(kHostileFramesToken));
  }

  // Members are initialised in this order and destroyed in reverse: the override must come before
  // `gateway` and outlive it, and the timers and network that the factory hands out must exist
  // before it too.
  ConfigOverride config;
  std::shared_ptr<ManualTimerSource> timers = std::make_shared<ManualTimerSource>();
  std::shared_ptr<FakeReachability::Network> network = std::make_shared<FakeReachability::Network>();
  DiscordGateway gateway;
  std::vector<std::shared_ptr<Message>> created_;
};

TEST(HostileFrames, ALoneSurrogateInAFrameReadsAsTheReplacementCharacter) {
  fakeservice::FakeService service;
  ASSERT_TRUE(service.start()) << service.errorString().toStdString();
  HostileFramesSession session(service);
  ASSERT_TRUE(waitUntil([&] { return session.gateway.connected(); }));
  // The ids come from the session's own cache, so the frame names a channel and an author that the
  // client already holds.
  const std::string dmID = session.gateway.cache().dms.at(0).id;
  const std::string author = session.gateway.cache().dms.at(0).recipient_ids.value().at(0);

  // As the service writes a text cut inside a pair of UTF-16 units: the escape of the lone unit.
  service.gateway().latest()->sendText(
      R"({"op":0,"s":900,"t":"MESSAGE_CREATE","d":{"id":"1300000000000000001","channel_id":")" + dmID +
      R"(","author":{"id":")" + author +
      R"(","username":"ada\udc00","discriminator":"0"},"content":"\ud83d\ude00\ud800 and \udc00\ud800",)"
      R"("timestamp":"2024-05-06T09:30:00.000000+00:00","edited_timestamp":null,"tts":false,)"
      R"("mention_everyone":false,"mentions":[],"mention_roles":[],"attachments":[],"embeds":[],)"
      R"("pinned":false,"type":0}})");
  ASSERT_TRUE(waitUntil([&] { return !session.created_.empty(); })) << "the frame was refused";
  const std::string r = "\xEF\xBF\xBD";
  EXPECT_EQ(session.created_[0]->content(), "\xF0\x9F\x98\x80" + r + " and " + r + r);
  EXPECT_EQ(session.created_[0]->author().username, "ada" + r);
  // The connection must outlive the frame as well: dropping it and signing in again would not
  // count as reading the text.
  EXPECT_TRUE(session.gateway.connected());
}

TEST(HostileFrames, APresenceStatusTheClientDoesNotNameKeepsTheSupplementOfREADY) {
  fakeservice::FakeService service;
  ASSERT_TRUE(service.start()) << service.errorString().toStdString();
  // Two users of the world besides the account, with their presences.
  std::vector<std::pair<std::string, boost::json::object*>> others;
  // The presences are changed through pointers into the service's model, and this has to happen
  // before the session exists, since the client is given them while it signs in.
  for (auto& [userID, presence] : service.model().presences()) {
    if (userID != service.model().currentUserID()) others.emplace_back(userID, &presence);
  }
  ASSERT_GE(others.size(), 2u);
  const std::string streaming = others[0].first;
  (*others[0].second)["status"] = "streaming";
  (*others[0].second)["client_status"] = boost::json::object{{"desktop", "streaming"}, {"web", "online"}};
  const std::string other = others[1].first;
  const std::string otherStatus(others[1].second->at("status").as_string());

  HostileFramesSession session(service);
  // The wait is for the second user, whose presence is ordinary. If the odd status made the whole
  // supplement fail, this user would be missing too.
  ASSERT_TRUE(waitUntil([&] { return session.gateway.presences().contains(other); })) << "READY_SUPPLEMENTAL was refused";
  const Presence& unknown = session.gateway.presences().at(streaming);
  // An unnamed status compares equal to `unknown` and still keeps the text it came with, while the
  // web status beside it is read as usual.
  EXPECT_EQ(unknown.status, PresenceStatus::unknown);
  EXPECT_EQ(unknown.status.rawValue(), "streaming");
  EXPECT_EQ(unknown.client_status.desktop, PresenceStatus::fromRaw("streaming"));
  EXPECT_EQ(unknown.client_status.web, PresenceStatus::online);
  EXPECT_EQ(session.gateway.presences().at(other).status.rawValue(), otherStatus);
}

}  // namespace
