#pragma once

#include <QObject>
#include <QPointer>

#include "Ambrell/gateway/DiscordGateway.h"
#include "AmbrellCore/gateway/GatewayIncoming.h"

namespace tarnwick {

// The application's one subscriber of the session's events: it hands each dispatch event on as a Qt
// signal, so views and view models connect with a context object of their own and are never called
// once they are gone. Each event arrives already applied to the session cache.
class GatewayEventRelay : public QObject {
  Q_OBJECT

 public:
  using Event = ambrell::GatewayIncoming::Data;

  explicit GatewayEventRelay(ambrell::DiscordGateway& gateway, QObject* parent = nullptr);
  ~GatewayEventRelay() override;

  ambrell::DiscordGateway& gateway() const { return gateway_; }

 Q_SIGNALS:
  // Connect directly (the default): the event is a reference valid for the duration of the call.
  void event(const tarnwick::GatewayEventRelay::Event& event);

 private:
  ambrell::DiscordGateway& gateway_;
  int handlerID_ = 0;
};

}  // namespace tarnwick
