/*
 * Joins one in-memory world to its two servers: world changes leave as gateway dispatches, and a
 * token revoked over REST is revoked on the gateway too. start() has to succeed before a client
 * can connect.
 */
#include "tests/fakeservice/FakeService.h"

namespace fakeservice {

FakeService::FakeService() : FakeService(ServiceModel::demo()) {}

FakeService::FakeService(ServiceModel model)
    : model_(std::move(model)),
      gateway_(model_),
      world_(model_, [this](const std::string& event, const boost::json::value& data) { gateway_.dispatch(event, data); }),
      rest_(world_, [this](const std::string& token) { gateway_.revokeToken(token); }) {}

bool FakeService::start(quint16 gatewayPort, quint16 restPort) {
  if (!gateway_.listen(gatewayPort)) {
    error_ = QStringLiteral("gateway: %1").arg(gateway_.errorString());
    return false;
  }
  if (!rest_.listen(restPort)) {
    error_ = QStringLiteral("rest: %1").arg(rest_.errorString());
    return false;
  }
  // The REST address is settled only once listen() succeeded, because port 0 picks a free one.
  model_.setPublicBase(rest_.baseURL().toString().toStdString());
  return true;
}

}  // namespace fakeservice
