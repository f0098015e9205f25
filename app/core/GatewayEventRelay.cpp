/*
 * Subscribes one handler to the gateway's events and re-emits selected ones as Qt signals. The
 * constructor registers the handler and keeps its id, emitTyped() picks the signal by the type the
 * event holds, and the destructor unregisters by that id. The gateway is held by reference, so it
 * must outlive the relay.
 */
#include "app/core/GatewayEventRelay.h"

#include <QPointer>

#include "Ambrell/gateway/DiscordGateway.h"

namespace tarnwick {

namespace {

using Incoming = ambrell::GatewayIncoming;

// Emits the relay's signal of the event; the other events have no subscriber in the application.
void emitTyped(GatewayEventRelay& relay, const Incoming::Data& event) {
  // The variant holds one type at a time, so at most one branch emits; an event without a branch
  // is dropped silently.
  if (const auto* created = std::get_if<Incoming::MessageCreate>(&event)) {
    Q_EMIT relay.messageCreated(created->value);
  } else if (const auto* updated = std::get_if<Incoming::MessageUpdate>(&event)) {
    Q_EMIT relay.messageUpdated(updated->value);
  } else if (const auto* deleted = std::get_if<Incoming::MessageDelete>(&event)) {
    Q_EMIT relay.messageDeleted(deleted->value);
  } else if (const auto* bulk = std::get_if<Incoming::MessageDeleteBulk>(&event)) {
    Q_EMIT relay.messagesBulkDeleted(bulk->value);
  } else if (const auto* typing = std::get_if<Incoming::TypingStart>(&event)) {
    Q_EMIT relay.typingStarted(typing->value);
  } else if (const auto* ready = std::get_if<Incoming::UserReady>(&event)) {
    Q_EMIT relay.userReady(ready->value.user);
  } else if (std::holds_alternative<Incoming::Resumed>(event)) {
    Q_EMIT relay.resumed();
  } else if (const auto* guild = std::get_if<Incoming::GuildDelete>(&event)) {
    Q_EMIT relay.guildDeleted(guild->value);
  }
}

}  // namespace

GatewayEventRelay::GatewayEventRelay(ambrell::DiscordGateway& gateway, QObject* parent)
    : QObject(parent), gateway_(gateway), session_(gateway) {
  // The QPointer turns null once the relay is destroyed, so a late call of the handler does
  // nothing.
  handlerID_ = gateway_.onEvent.addSharedHandler([self = QPointer<GatewayEventRelay>(this)](const auto& shared) {
    if (self) emitTyped(*self, std::get<0>(*shared));
  });
}

GatewayEventRelay::~GatewayEventRelay() { gateway_.onEvent.removeHandler(handlerID_); }

}  // namespace tarnwick
