#pragma once

#include <optional>
#include <string>

#include <QObject>

#include "AmbrellCore/models/CurrentUser.h"
#include "AmbrellCore/models/Presence.h"

namespace tarnwick {

// What the profile views read of the gateway session: the signed-in account, the users' presences,
// and a way to have a guild member's presence sent. GatewayProfileSession is the session's own;
// tests may give another. Main thread only.
class ProfileSession : public QObject {
  Q_OBJECT

 public:
  using QObject::QObject;

  // None before the session's READY and after a disconnect.
  virtual std::optional<ambrell::CurrentUser> signedInUser() const = 0;
  virtual std::optional<ambrell::Presence> presence(const std::string& userID) const = 0;
  // Subscribes to the member's presence in the guild, unless the session knows it already; the
  // presence then arrives as an event and `presencesChanged` follows.
  virtual void requestPresence(const std::string& guildID, const std::string& userID) = 0;

 Q_SIGNALS:
  void presencesChanged();
};

}  // namespace tarnwick
