#pragma once

#include "tests/fakeservice/FakeService.h"
#include "tests/support/ConfigOverride.h"

namespace tarnwick::test {

// The service double on loopback, with the libraries pointed at it for as long as it lives (its file
// host standing in for the CDN). `started` tells whether it listens.
struct ServiceDoubleInUse {
  fakeservice::FakeService service;
  bool started = service.start();
  ConfigOverride config{[this](ambrell::AmbrellConfig& c) {
    c.gatewayEndpoint = service.gatewayURL().toString().toStdString();
    c.baseURL = service.baseURL();
    c.cdnURL = service.baseURL().toString().toStdString() + "attachments/";
  }};
};

}  // namespace tarnwick::test
