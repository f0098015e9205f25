#pragma once

#include <QMetaType>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace tarnwick {

// The message that the next sent message answers. Fixed once made: a change makes a new value. It
// belongs to the channel of the replied message: the reply bar shows it, and a send carries it, only
// while that channel is shown.
class ReplyRef {
  Q_GADGET
  QML_VALUE_TYPE(replyRef)
  Q_PROPERTY(QString messageID MEMBER messageID CONSTANT)
  // The pane's guild when the reply was started; "@me" in the direct-message list.
  Q_PROPERTY(QString guildID MEMBER guildID CONSTANT)
  // Whether the replied message's author is notified.
  Q_PROPERTY(bool ping MEMBER ping CONSTANT)
  Q_PROPERTY(QString authorID MEMBER authorID CONSTANT)
  Q_PROPERTY(QString authorUsername MEMBER authorUsername CONSTANT)
  Q_PROPERTY(QString channelID MEMBER channelID CONSTANT)

 public:
  QString messageID;
  QString guildID;
  bool ping = true;
  QString authorID;
  QString authorUsername;
  QString channelID;

  // The same target with the mention switched.
  Q_INVOKABLE tarnwick::ReplyRef togglingPing() const {
    ReplyRef toggled = *this;
    toggled.ping = !ping;
    return toggled;
  }

  bool operator==(const ReplyRef&) const = default;
};

// Whether the reply bar offers the mention toggle: not for a reply to one's own message, and always
// while the session does not know the signed-in user yet.
inline bool replyOffersPingToggle(const ReplyRef& reply, const QString& currentUserID) {
  return currentUserID.isEmpty() || currentUserID != reply.authorID;
}

}  // namespace tarnwick

Q_DECLARE_METATYPE(tarnwick::ReplyRef)
