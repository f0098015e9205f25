#pragma once

#include <QString>
#include <QUrl>

#include "tests/fakeservice/WorldEvents.h"
#include "tests/fakeservice/gateway/GatewayServer.h"
#include "tests/fakeservice/model/ServiceModel.h"
#include "tests/fakeservice/rest/RestServer.h"

namespace fakeservice {

// The local chat-service double: a gateway and a REST server on 127.0.0.1 over one in-memory
// world. It runs in the event loop of the thread that creates it (a test's main thread) and
// stops in its destructor.
//
//   fakeservice::FakeService service;          // the demo world
//   ASSERT_TRUE(service.start());
//   config.gatewayEndpoint = service.gatewayURL().toString().toStdString();
//   config.baseURL = service.baseURL();
//   … service.gateway().waitForFrame(fakeservice::opcode::identify) …
//   service.world().postMessage({…});           // MESSAGE_CREATE to the client
//   service.rest().requests()                   // what the client sent
class FakeService {
 public:
  FakeService();
  explicit FakeService(ServiceModel model);
  FakeService(const FakeService&) = delete;
  FakeService& operator=(const FakeService&) = delete;

  // Listens on 127.0.0.1, on any free port where a port is 0.
  bool start(quint16 gatewayPort = 0, quint16 restPort = 0);
  QString errorString() const { return error_; }

  QUrl gatewayURL() const { return gateway_.url(); }
  QUrl baseURL() const { return rest_.baseURL(); }
  QUrl restBaseURL(int version = 9) const { return rest_.apiURL(version); }

  ServiceModel& model() { return model_; }
  WorldEvents& world() { return world_; }
  GatewayServer& gateway() { return gateway_; }
  RestServer& rest() { return rest_; }

 private:
  ServiceModel model_;
  GatewayServer gateway_;
  WorldEvents world_;
  RestServer rest_;
  QString error_;
};

}  // namespace fakeservice
