#include "app/core/GatewayEventRelay.h"

#include <tuple>

namespace tarnwick {

GatewayEventRelay::GatewayEventRelay(ambrell::DiscordGateway& gateway, QObject* parent)
    : QObject(parent), gateway_(gateway) {
  handlerID_ = gateway_.onEvent.addSharedHandler([self = QPointer<GatewayEventRelay>(this)](const auto& shared) {
    if (self) Q_EMIT self->event(std::get<0>(*shared));
  });
}

GatewayEventRelay::~GatewayEventRelay() { gateway_.onEvent.removeHandler(handlerID_); }

}  // namespace tarnwick
