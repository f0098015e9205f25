#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include <QTemporaryDir>
#include <QVariantMap>

#include <gtest/gtest.h>

#include "Ambrell/gateway/DiscordGateway.h"
#include "AmbrellCore/gateway/QWebSocketTransport.h"
#include "AmbrellCore/rest/DiscordREST.h"
#include "app/core/AnalyticsWrapper.h"
#include "app/core/GatewayEventRelay.h"
#include "app/core/Localizer.h"
#include "app/core/Preferences.h"
#include "app/core/UIState.h"
#include "app/navigation/NavigationServices.h"
#include "tests/fakeservice/FakeService.h"
#include "tests/support/ConfigOverride.h"
#include "tests/support/EventLoop.h"
#include "tests/support/FakeReachability.h"
#include "tests/support/LoopbackSockets.h"
#include "tests/support/ManualTimerSource.h"
#include "tests/support/RecordingAnalyticsClient.h"

namespace tarnwick::test {

// The application's navigation objects signed in to the service double: a real session over a real
// socket and a real REST client, both on loopback, with the state, preferences and texts of the app.
// Socket and typing timers stand still until a test moves them. Usage events are recorded.
class DemoSession {
 public:
  static constexpr const char* token = "demo-session-token";

  explicit DemoSession(fakeservice::ServiceModel world = fakeservice::ServiceModel::demo()) : service(std::move(world)) {}

  // Starts the double, connects and waits for READY; false (with a test failure) when it did not come.
  bool signIn() {
    if (!service.start()) {
      ADD_FAILURE() << service.errorString().toStdString();
      return false;
    }
    config.emplace([&](ambrell::AmbrellConfig& c) {
      c.gatewayEndpoint = service.gatewayURL().toString().toStdString();
      c.baseURL = service.baseURL();
      c.cdnURL = service.baseURL().toString().toStdString() + "cdn/";
    });
    rest.setToken(ambrell::Secret(token));
    gateway.connect(ambrell::Secret(token));
    const bool ready = waitUntil([&] { return gateway.cache().user.has_value() && gateway.connected(); });
    EXPECT_TRUE(ready) << "READY did not arrive";
    drainEvents();
    return ready;
  }

  // The guild of the demo world with this name.
  const ambrell::PreloadedGuild& guildNamed(const std::string& name) const {
    for (const auto& [id, guild] : gateway.cache().guilds) {
      if (guild.properties.name == name) return guild;
    }
    throw std::runtime_error("no guild " + name);
  }
  static const ambrell::Channel& channelNamed(const ambrell::PreloadedGuild& guild, const std::string& name) {
    for (const auto& channel : guild.channels) {
      if (channel.name == name) return channel;
    }
    throw std::runtime_error("no channel " + name);
  }

  // The usage events so far, in order, each with the properties its sender gave (the base
  // properties every event carries left out).
  std::vector<std::pair<QString, QVariantMap>> events() const {
    std::vector<std::pair<QString, QVariantMap>> sent;
    const QVariantMap base = analytics.baseProperties();
    for (const auto& event : analyticsClient.events()) {
      QVariantMap properties;
      for (const auto& [key, value] : event.properties) {
        if (!base.contains(key)) properties.insert(key, std::visit([](const auto& v) { return QVariant::fromValue(v); }, value));
      }
      sent.emplace_back(event.name, properties);
    }
    return sent;
  }
  std::vector<QString> eventNames() const {
    std::vector<QString> names;
    for (const auto& [name, properties] : events()) names.push_back(name);
    return names;
  }

  fakeservice::FakeService service;
  std::optional<ConfigOverride> config;
  std::shared_ptr<ManualTimerSource> socketTimers = std::make_shared<ManualTimerSource>();
  std::shared_ptr<FakeReachability::Network> network = std::make_shared<FakeReachability::Network>();
  ambrell::DiscordGateway gateway{std::nullopt, loopbackSockets(socketTimers, network)};
  GatewayEventRelay relay{gateway};
  ambrell::DiscordREST rest;
  QTemporaryDir folder;
  Preferences preferences{folder.filePath(QStringLiteral("preferences.ini"))};
  Localizer localizer;
  UIState state;
  ManualTimerSource typingTimers;
  RecordingAnalyticsClient analyticsClient;
  AnalyticsWrapper analytics{analyticsClient, QStringLiteral("en")};
  NavigationServices services{state,
                              gateway,
                              relay,
                              preferences,
                              localizer,
                              typingTimers,
                              analytics,
                              NavigationServices::restInviteLookup(rest)};
};

}  // namespace tarnwick::test
