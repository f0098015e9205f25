#pragma once

#include <memory>

#include <QObject>

#include "AmbrellCore/gateway/MessageDelete.h"
#include "AmbrellCore/gateway/MessageDeleteBulk.h"
#include "AmbrellCore/gateway/TypingStart.h"
#include "AmbrellCore/messages/Message.h"
#include "AmbrellCore/messages/PartialMessage.h"
#include "AmbrellCore/models/CurrentUser.h"
#include "AmbrellCore/models/GuildUnavailable.h"
#include "app/core/SessionReader.h"

namespace ambrell {
class DiscordGateway;
}

namespace tarnwick {

// The application's one subscriber of the session's events: it hands on, as a typed Qt signal each,
// the events that the views and view models react to, so they connect with a context object of their
// own and are never called once they are gone. Each event arrives already applied to the session
// cache. Beside it, `session()` reads what the session holds.
//
// Connect directly (the default): the records are references valid for the duration of the call.
class GatewayEventRelay : public QObject {
  Q_OBJECT

 public:
  explicit GatewayEventRelay(ambrell::DiscordGateway& gateway, QObject* parent = nullptr);
  ~GatewayEventRelay() override;

  const SessionReader& session() const { return session_; }

 Q_SIGNALS:
  void messageCreated(const std::shared_ptr<const ambrell::Message>& message);
  void messageUpdated(const ambrell::PartialMessage& partial);
  void messageDeleted(const ambrell::MessageDelete& deletion);
  void messagesBulkDeleted(const ambrell::MessageDeleteBulk& deletion);
  void typingStarted(const ambrell::TypingStart& notice);
  // READY of a user account: a new session for `user`.
  void userReady(const ambrell::CurrentUser& user);
  // The session came back where it was left off.
  void resumed();
  // The guild is gone from the session: left or removed, or (`unavailable`) out of reach for now.
  void guildDeleted(const ambrell::GuildUnavailable& guild);

 private:
  ambrell::DiscordGateway& gateway_;
  SessionReader session_;
  int handlerID_ = 0;
};

}  // namespace tarnwick
