#pragma once

#include <QMetaType>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include "AmbrellCore/messages/Attachment.h"

namespace tarnwick {

// The ways an attachment is drawn.
namespace AttachmentPresentation {
Q_NAMESPACE
QML_ELEMENT

enum Value { Error, Audio, File, Gif, Image, Video };
Q_ENUM_NS(Value)

}  // namespace AttachmentPresentation

// How one attachment is drawn: which presentation, at what size, from which addresses.
class AttachmentLayout {
  Q_GADGET
  QML_VALUE_TYPE(attachmentLayout)
  Q_PROPERTY(tarnwick::AttachmentPresentation::Value presentation MEMBER presentation CONSTANT)
  Q_PROPERTY(double width MEMBER width CONSTANT)
  Q_PROPERTY(double height MEMBER height CONSTANT)
  Q_PROPERTY(QUrl sourceUrl MEMBER sourceUrl CONSTANT)
  Q_PROPERTY(QUrl requestUrl MEMBER requestUrl CONSTANT)
  Q_PROPERTY(QUrl thumbnailUrl MEMBER thumbnailUrl CONSTANT)
  Q_PROPERTY(QUrl fileUrl MEMBER fileUrl CONSTANT)
  Q_PROPERTY(QString mimeType MEMBER mimeType CONSTANT)
  Q_PROPERTY(QString fileSymbol MEMBER fileSymbol CONSTANT)

 public:
  AttachmentPresentation::Value presentation = AttachmentPresentation::Error;
  // The display size in points (160 × 160 for an address that cannot be used; 0 for the rows, which
  // are as wide as they are).
  double width = 160;
  double height = 160;
  // The proxy address as received: what a GIF plays, a video plays, the audio row queues and the
  // image preview shows.
  QUrl sourceUrl;
  // The proxy address with the size to request (images), and with "format" = "png" after it (the
  // still of a video).
  QUrl requestUrl;
  QUrl thumbnailUrl;
  // The file's own address, which the file row previews and downloads; empty when it cannot be
  // fetched (the row's buttons then do nothing).
  QUrl fileUrl;
  QString mimeType;
  // The file row's symbol, from the declared content type alone.
  QString fileSymbol;
};

// Whether an attachment's pixel size can be drawn: both sides given, neither negative, not both
// zero. Without one the attachment gets a row (audio or file) instead of a picture.
bool hasDrawableSize(const ambrell::Attachment& attachment);

// Chooses the presentation of an attachment by its type and size. Only http and https addresses are
// used; a proxy address that is anything else, or does not parse, gets the 160 × 160 error
// placeholder. The type is the declared content type, else the one registered for the proxy
// address's extension. Without a drawable size: an "audio" type gets the audio row, anything else
// the file row. With one, the size comes from getResizedDimens and: exactly "image/gif" plays as an
// animation, an "image" type is a still (upper case matches only this prefix test), a "video" type
// shows its still with a play button, anything else the error placeholder at that size.
AttachmentLayout attachmentLayout(const ambrell::Attachment& attachment);

}  // namespace tarnwick

Q_DECLARE_METATYPE(tarnwick::AttachmentLayout)
