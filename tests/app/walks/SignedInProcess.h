#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <boost/json.hpp>

#include "Ambrell/gateway/DiscordGateway.h"
#include "AmbrellCore/gateway/QWebSocketTransport.h"
#include "AmbrellCore/logging/Logger.h"
#include "AmbrellCore/rest/DiscordREST.h"
#include "app/core/AnalyticsWrapper.h"
#include "app/core/GatewayEventRelay.h"
#include "app/core/Localizer.h"
#include "app/core/UIState.h"
#include "app/history/HistoryServices.h"
#include "app/history/RestChannelMessaging.h"
#include "app/navigation/NavigationServices.h"
#include "app/profiles/GatewayProfileSession.h"
#include "app/profiles/ProfileServices.h"
#include "app/profiles/RestProfileFetcher.h"
#include "app/shell/StartupConnection.h"
#include "tests/app/accounts/AccountStoreFixture.h"
#include "tests/fakeservice/FakeService.h"
#include "tests/fakeservice/model/Snowflake.h"
#include "tests/support/CapturedLog.h"
#include "tests/support/ConfigOverride.h"
#include "tests/support/EventLoop.h"
#include "tests/support/FakeReachability.h"
#include "tests/support/FiledMessages.h"
#include "tests/support/LoopbackSockets.h"
#include "tests/support/ManualTimerSource.h"
#include "tests/support/RecordingAnalyticsClient.h"

namespace tarnwick::test {

// The application's objects as main() wires them, against the service double on loopback, for walks
// through the whole program: the account store over the real (throwaway) keyring and a preferences
// file of its own, the start-up connection, the gateway session over a real socket, the one REST
// client, the event relay and the services of the navigation, history and profile views. The
// socket's clock stands still until a walk moves it, so an outage of seconds takes none. Every log
// line of the process, from its start, is captured.
struct SignedInProcess {
  // The token of the walk's account; no log line may ever hold it.
  static constexpr const char* token = "walk-token-7Hq2vX9cLp04Rz";

  explicit SignedInProcess(fakeservice::ServiceModel world = fakeservice::ServiceModel::demo())
      : service(std::move(world)) {
    if (!service.start()) throw std::runtime_error(service.errorString().toStdString());
    config.emplace([this](ambrell::AmbrellConfig& c) {
      c.gatewayEndpoint = service.gatewayURL().toString().toStdString();
      c.baseURL = service.baseURL();
      c.cdnURL = service.baseURL().toString().toStdString() + "cdn/";
    });
  }
  ~SignedInProcess() {
    startup.reset();
    if (stored.current) waitForKeychain(stored.current->keychain);
    drainEvents();
  }
  SignedInProcess(const SignedInProcess&) = delete;
  SignedInProcess& operator=(const SignedInProcess&) = delete;

  std::string userID() { return service.model().currentUserID(); }

  // What an earlier sign-in left behind: the account's record, its token in the keychain, and it
  // as the active account.
  void storeSignedInAccount() {
    stored.storeRecords({AccountStoreFixture::record(userID(), "walker")});
    stored.storeTokens({{userID(), token}});
    stored.preferences.setValue(AccountSwitcher::ACTIVE_KEY, QString::fromStdString(userID()));
  }

  // Starts the process as main() does once its window shows: the keychain read first, then the
  // start-up action. True once the session has its READY.
  bool launch() {
    stored.launch();
    startup = std::make_unique<StartupConnection>(gateway, restAPI, state, accounts());
    startup->runStartupAction();
    return waitUntil([&] { return gateway.cache().user.has_value() && gateway.connected(); });
  }
  AccountSwitcher& accounts() { return stored.current->accounts; }

  // History written before the launch (see test::fileMessages).
  std::vector<std::string> fileHistory(const std::string& channelID, const std::string& authorID, int count) {
    return fileMessages(service, channelID, authorID, count, "earlier message");
  }

  // Moves the socket's clock by `duration` in steps of half a second, giving what each step starts
  // (a connection attempt, its refusal) a moment of real time to run, until `done` holds; whether
  // it did.
  bool advanceUntil(std::chrono::milliseconds duration, const std::function<bool()>& done = [] { return false; }) {
    for (std::chrono::milliseconds moved{0}; moved < duration; moved += step) {
      socketTimers->advance(step);
      waitUntil(done, std::chrono::milliseconds(30));
      if (done()) return true;
    }
    return done();
  }
  static constexpr std::chrono::milliseconds step{500};

  CapturedLog log{ambrell::Logger::Level::trace};
  fakeservice::FakeService service;
  std::optional<ConfigOverride> config;
  AccountStoreFixture stored;
  Preferences& preferences = stored.preferences;
  Localizer localizer;
  RecordingAnalyticsClient analyticsClient;
  AnalyticsWrapper analytics{analyticsClient, QStringLiteral("en")};
  UIState state;
  std::shared_ptr<ManualTimerSource> socketTimers = std::make_shared<ManualTimerSource>();
  std::shared_ptr<FakeReachability::Network> network = std::make_shared<FakeReachability::Network>();
  ambrell::DiscordGateway gateway{std::nullopt, loopbackSockets(socketTimers, network)};
  ambrell::DiscordREST restAPI;
  GatewayEventRelay relay{gateway};
  RestChannelMessaging channelMessaging{restAPI};
  HistoryServices historyServices{channelMessaging, analytics};
  ManualTimerSource typingTimers;
  NavigationServices navigation{state,     gateway, relay, preferences, localizer, typingTimers,
                                analytics, NavigationServices::restInviteLookup(restAPI)};
  RestProfileFetcher profileFetcher{restAPI};
  GatewayProfileSession profileSession{gateway};
  ProfileServices profiles{profileFetcher, profileSession, preferences, analytics};
  std::unique_ptr<StartupConnection> startup;
};

}  // namespace tarnwick::test
