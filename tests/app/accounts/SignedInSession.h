#pragma once

#include <string>

#include <gtest/gtest.h>

#include "tests/fakeservice/FakeService.h"
#include "tests/support/AppTestServices.h"
#include "tests/support/ConfigOverride.h"
#include "tests/support/EventLoop.h"

namespace tarnwick::test {

// The application's shared objects signed in to the local service double over the real gateway and
// REST client.
struct SignedInSession {
  fakeservice::FakeService service;
  bool started = service.start();
  ConfigOverride config{[this](ambrell::AmbrellConfig& c) {
    c.baseURL = service.baseURL();
    c.gatewayEndpoint = service.gatewayURL().toString().toStdString();
    c.cdnURL = service.baseURL().toString().toStdString() + "cdn/";
  }};
  AppTestServices app;

  // Connects with `token` and waits for READY; false (with a failure) when it did not come.
  bool signIn(const std::string& token = "session-token") {
    if (!started) {
      ADD_FAILURE() << service.errorString().toStdString();
      return false;
    }
    app.restAPI.setToken(ambrell::Secret(token));
    app.gateway.connect(ambrell::Secret(token));
    const bool ready = waitUntil([&] { return app.gateway.cache().user.has_value() && app.gateway.connected(); });
    EXPECT_TRUE(ready) << "READY did not arrive";
    drainEvents();
    return ready;
  }
  std::string userID() const { return app.gateway.cache().user ? app.gateway.cache().user->id : std::string(); }
};

}  // namespace tarnwick::test
