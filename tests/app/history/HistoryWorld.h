#pragma once

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <QDateTime>
#include <QQmlEngine>

#include <boost/json.hpp>

#include "Ambrell/gateway/DiscordGateway.h"
#include "AmbrellCore/gateway/QWebSocketTransport.h"
#include "AmbrellCore/rest/DiscordREST.h"
#include "app/core/AnalyticsWrapper.h"
#include "app/core/GatewayEventRelay.h"
#include "app/core/QmlServices.h"
#include "app/core/UIState.h"
#include "app/history/HistoryServices.h"
#include "app/history/RestChannelMessaging.h"
#include "tests/fakeservice/FakeService.h"
#include "tests/fakeservice/model/Rendering.h"
#include "tests/support/ConfigOverride.h"
#include "tests/support/EventLoop.h"
#include "tests/support/FakeReachability.h"
#include "tests/support/FiledMessages.h"
#include "tests/support/LoopbackSockets.h"
#include "tests/support/ManualTimerSource.h"
#include "tests/support/RecordingAnalyticsClient.h"

namespace tarnwick::test {

// What a message history works with, for real: the service double on loopback with its demo world,
// a REST client and a gateway session signed in to it, the event relay, the application state and
// the history services, whose usage reports are recorded and whose clock the test moves by hand.
class HistoryWorld {
 public:
  static constexpr const char* token = "history-world-token-Qm83";

  HistoryWorld() : HistoryWorld(fakeservice::ServiceModel::demo()) {}
  explicit HistoryWorld(fakeservice::ServiceModel model) : service(std::move(model)) {
    if (!service.start()) throw std::runtime_error("the service double did not start");
    config.emplace([this](ambrell::AmbrellConfig& c) {
      c.baseURL = service.baseURL();
      c.gatewayEndpoint = service.gatewayURL().toString().toStdString();
      c.cdnURL = service.baseURL().toString().toStdString() + "cdn/";
    });
    rest.setToken(ambrell::Secret(token));
    gateway = std::make_unique<ambrell::DiscordGateway>(std::nullopt, loopbackSockets(timers, network));
    relay = std::make_unique<GatewayEventRelay>(*gateway);
    gateway->connect(ambrell::Secret(token));
    if (!waitUntil([this] { return gateway->cache().user.has_value(); }, std::chrono::seconds(10))) {
      throw std::runtime_error("the session did not receive READY");
    }
  }
  ~HistoryWorld() {
    relay.reset();
    gateway.reset();
    drainEvents();
  }
  HistoryWorld(const HistoryWorld&) = delete;
  HistoryWorld& operator=(const HistoryWorld&) = delete;

  // Hands the objects to an engine, as main() does.
  void provide(QQmlEngine& engine) {
    provideToQml(engine, &state);
    provideToQml(engine, relay.get());
    provideToQml(engine, &services);
  }

  // Shows a channel of the session cache in the pane (a guild channel with its guild, or a direct
  // message in the direct-message list), as the navigation does.
  void selectChannel(const std::string& channelID) {
    const ambrell::CachedState& cache = gateway->cache();
    for (const auto& [guildID, guild] : cache.guilds) {
      for (const ambrell::Channel& channel : guild.channels) {
        if (channel.id != channelID) continue;
        state.serverCtx()->setGuild(guild);
        state.serverCtx()->setChannel(channel);
        return;
      }
    }
    for (const ambrell::Channel& channel : cache.dms) {
      if (channel.id != channelID) continue;
      ambrell::Guild properties;
      properties.id = std::string(ambrell::PreloadedGuild::directMessagesID);
      properties.name = "DMs";
      state.serverCtx()->setGuild(ambrell::PreloadedGuild(cache.dms, properties));
      state.serverCtx()->setChannel(channel);
      return;
    }
    throw std::invalid_argument("no such channel in the session: " + channelID);
  }

  // History in the world before the test (see test::fileMessages).
  std::vector<std::string> fileMessages(const std::string& channelID, const std::string& authorID, int count) {
    return test::fileMessages(service, channelID, authorID, count);
  }

  // The page the service would answer, newest first, as a scripted reply's body.
  boost::json::array renderedPage(const std::string& channelID, const std::vector<std::string>& idsNewestFirst) {
    boost::json::array page;
    for (const std::string& id : idsNewestFirst) {
      page.push_back(fakeservice::renderMessage(service.model(), *service.model().message(channelID, id)));
    }
    return page;
  }

  fakeservice::FakeService service;
  std::optional<ConfigOverride> config;
  ambrell::DiscordREST rest;
  RestChannelMessaging messaging{rest};
  QDateTime clock = QDateTime::fromSecsSinceEpoch(1'700'000'000, Qt::UTC);
  RecordingAnalyticsClient analyticsClient;
  AnalyticsWrapper analytics{analyticsClient, QStringLiteral("en")};
  HistoryServices services{messaging, analytics, [this] { return clock; }};
  std::shared_ptr<ManualTimerSource> timers = std::make_shared<ManualTimerSource>();
  std::shared_ptr<FakeReachability::Network> network = std::make_shared<FakeReachability::Network>();
  std::unique_ptr<ambrell::DiscordGateway> gateway;
  std::unique_ptr<GatewayEventRelay> relay;
  UIState state;
};

}  // namespace tarnwick::test
