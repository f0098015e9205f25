#pragma once

#include <QDateTime>
#include <QLocale>
#include <QMetaType>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include "AmbrellCore/messages/Message.h"
#include "app/message/MessageTextDisplay.h"
#include "app/message/ReferencePreview.h"

namespace tarnwick {

class Localizer;

// What a message row draws of its message, computed once per message and row kind: the kind of row,
// the header's name, badge and times, the text, the stickers and embeds, and the
// preview of the message it answers. Every text of the sender is plain text; the message text is
// markdown for the converter.
class MessageRowData {
  Q_GADGET
  QML_VALUE_TYPE(messageRowData)
  Q_PROPERTY(QString id MEMBER id CONSTANT)
  Q_PROPERTY(QString channelID MEMBER channelID CONSTANT)
  // The kind as QML reads it (a value type's enumeration is not visible there).
  Q_PROPERTY(bool isHeader READ isHeader CONSTANT)
  Q_PROPERTY(bool isCompact READ isCompact CONSTANT)
  Q_PROPERTY(bool isAction READ isAction CONSTANT)
  Q_PROPERTY(bool isReply MEMBER isReply CONSTANT)
  Q_PROPERTY(QString authorID MEMBER authorID CONSTANT)
  Q_PROPERTY(QString authorName MEMBER authorName CONSTANT)
  Q_PROPERTY(QVariant author MEMBER author CONSTANT)
  Q_PROPERTY(QString webhookID MEMBER webhookID CONSTANT)
  Q_PROPERTY(bool badgeShown MEMBER badgeShown CONSTANT)
  Q_PROPERTY(QVariant badgeFlags MEMBER badgeFlags CONSTANT)
  Q_PROPERTY(bool isWebhook MEMBER isWebhook CONSTANT)
  Q_PROPERTY(QString sentDate MEMBER sentDate CONSTANT)
  Q_PROPERTY(QString sentTime MEMBER sentTime CONSTANT)
  Q_PROPERTY(bool edited MEMBER edited CONSTANT)
  Q_PROPERTY(QString editedTime MEMBER editedTime CONSTANT)
  Q_PROPERTY(bool textShown READ textShown CONSTANT)
  Q_PROPERTY(bool emojiOnly READ emojiOnly CONSTANT)
  Q_PROPERTY(QString text READ text CONSTANT)
  Q_PROPERTY(bool editedMarker READ editedMarker CONSTANT)
  Q_PROPERTY(int textPixelSize READ textPixelSize CONSTANT)
  Q_PROPERTY(QVariantList stickers MEMBER stickers CONSTANT)
  Q_PROPERTY(QVariantList embeds MEMBER embeds CONSTANT)
  Q_PROPERTY(bool hasMedia MEMBER hasMedia CONSTANT)
  Q_PROPERTY(tarnwick::ReferencePreview reference MEMBER reference CONSTANT)
  Q_PROPERTY(QString referencedID MEMBER referencedID CONSTANT)
  Q_PROPERTY(QVariant referencedMessage MEMBER referencedMessage CONSTANT)

 public:
  // MessageRowKind.
  enum Kind { Header, Compact, Action };

  QString id;
  QString channelID;
  Kind kind = Header;
  bool isReply = false;
  QString authorID;
  QString authorName;
  // The author as an ambrell::User, for the avatar.
  QVariant author;
  QString webhookID;
  bool badgeShown = false;
  // The flags that decide the badge's check mark, as a number; nothing when the author has none.
  QVariant badgeFlags;
  bool isWebhook = false;
  // The send time as the header writes it ("Today at 3:04 PM"), and as a time of day.
  QString sentDate;
  QString sentTime;
  bool edited = false;
  QString editedTime;
  MessageTextDisplay body;
  // ambrell::StickerItem and EmbedDisplay values, in the message's order.
  QVariantList stickers;
  QVariantList embeds;
  // Whether the message has stickers, attachments or embeds: most rows have none, and make no place for them.
  bool hasMedia = false;
  ReferencePreview reference;
  // The answered message, empty (and an invalid value) when the service did not include it.
  QString referencedID;
  QVariant referencedMessage;

  // Times are written in `locale`, in the time zone of `now`, relative to its day.
  static MessageRowData of(const ambrell::Message& message, bool shrunk, const QDateTime& now, const Localizer& localizer,
                           const QLocale& locale);

  // The send time as the header writes it.
  static QString sentDateOf(const ambrell::Message& message, const QDateTime& now, const Localizer& localizer,
                            const QLocale& locale);

  bool isHeader() const { return kind == Header; }
  bool isCompact() const { return kind == Compact; }
  bool isAction() const { return kind == Action; }
  bool textShown() const { return body.shown; }
  bool emojiOnly() const { return body.emojiOnly; }
  QString text() const { return body.text; }
  bool editedMarker() const { return body.editedMarker; }
  int textPixelSize() const { return body.emojiOnly ? MessageTextDisplay::emojiPixelSize : MessageTextDisplay::textPixelSize; }
};

}  // namespace tarnwick

Q_DECLARE_METATYPE(tarnwick::MessageRowData)
