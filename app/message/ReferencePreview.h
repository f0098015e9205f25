#pragma once

#include <QMetaType>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include "AmbrellCore/messages/Message.h"

namespace tarnwick {

// What the one-line preview above a reply shows of the message it answers.
class ReferencePreview {
  Q_GADGET
  QML_VALUE_TYPE(referencePreview)
  // The kind as QML reads it (a value type's enumeration is not visible there).
  Q_PROPERTY(bool isQuote READ isQuote CONSTANT)
  Q_PROPERTY(bool isAction READ isAction CONSTANT)
  Q_PROPERTY(bool isGone READ isGone CONSTANT)
  Q_PROPERTY(QString username MEMBER username CONSTANT)
  Q_PROPERTY(QVariant author MEMBER author CONSTANT)
  Q_PROPERTY(QString webhookID MEMBER webhookID CONSTANT)
  Q_PROPERTY(bool badgeShown MEMBER badgeShown CONSTANT)
  Q_PROPERTY(QVariant badgeFlags MEMBER badgeFlags CONSTANT)
  Q_PROPERTY(bool isWebhook MEMBER isWebhook CONSTANT)
  Q_PROPERTY(QString text MEMBER text CONSTANT)
  Q_PROPERTY(bool attachmentNote MEMBER attachmentNote CONSTANT)
  Q_PROPERTY(bool photoSymbol MEMBER photoSymbol CONSTANT)

 public:
  enum Kind {
    // An ordinary message or reply: avatar, name, badge and the first line of its text.
    Quote,
    // A system message: its compact line.
    Action,
    // The service did not include the answered message: "message.gone".
    Gone,
  };

  Kind kind = Gone;
  // The author's username, never a nickname or display name.
  QString username;
  // The author (an ambrell::User) and the webhook that sent the message, for the avatar.
  QVariant author;
  QString webhookID;
  bool badgeShown = false;
  // The author's public flags as a number, or nothing when it has none.
  QVariant badgeFlags;
  bool isWebhook = false;
  // The markdown of the text with its line breaks turned into spaces (one line is drawn).
  QString text;
  // The text is empty: "message.reply.attachment" is shown.
  bool attachmentNote = false;
  // The message has attachments or embeds: the photo symbol is shown.
  bool photoSymbol = false;

  bool isQuote() const { return kind == Quote; }
  bool isAction() const { return kind == Action; }
  bool isGone() const { return kind == Gone; }

  static ReferencePreview of(const ambrell::Message* referenced);

  bool operator==(const ReferencePreview&) const = default;
};

}  // namespace tarnwick

Q_DECLARE_METATYPE(tarnwick::ReferencePreview)
