#pragma once

#include "tests/fakeservice/FakeService.h"
#include "tests/fakeservice/gateway/Opcodes.h"
#include "tests/support/ConfigOverride.h"

namespace tarnwick::test {

// The local service double, started, with the libraries pointed at it (REST, gateway and CDN) for as
// long as it lives. Worlds of these tests derive from it, so it comes before anything they make.
struct ServiceDouble {
  fakeservice::FakeService service;
  bool started = service.start();
  ConfigOverride config{[this](ambrell::AmbrellConfig& c) {
    c.baseURL = service.baseURL();
    c.gatewayEndpoint = service.gatewayURL().toString().toStdString();
    c.cdnURL = service.baseURL().toString().toStdString() + "cdn/";
  }};
};

}  // namespace tarnwick::test
