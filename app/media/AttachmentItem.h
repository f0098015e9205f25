#pragma once

#include <QMetaType>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include "AmbrellCore/messages/Attachment.h"
#include "AmbrellCore/messages/Message.h"
#include "app/media/AttachmentFileNames.h"

namespace tarnwick {

// One attachment of a message as the attachment views take it (`AttachmentView { attachment: … }`),
// with the fields the views show. Its addresses are the service's as received: the views' rules
// (attachmentLayout) decide what may be fetched. Its file name is the one a download saves it under
// (safeFileName), so that no name shows another extension or line than the saved file has.
class AttachmentItem {
  Q_GADGET
  QML_VALUE_TYPE(attachmentItem)
  Q_PROPERTY(QString id READ id CONSTANT)
  Q_PROPERTY(QString filename READ filename CONSTANT)
  Q_PROPERTY(qint64 size READ size CONSTANT)

 public:
  ambrell::Attachment attachment;

  QString id() const { return QString::fromStdString(attachment.id); }
  QString filename() const { return safeFileName(QString::fromStdString(attachment.filename)); }
  qint64 size() const { return attachment.size; }
};

// The attachments of `message` in their order, one attachmentItem each: the model of the Repeater
// that places one AttachmentView per file in a message.
QVariantList attachmentItems(const ambrell::Message& message);

}  // namespace tarnwick

Q_DECLARE_METATYPE(tarnwick::AttachmentItem)
