/*
 * Wraps each attachment of a message in a QVariant, so that QML can take the list as a model.
 */
#include "app/media/AttachmentItem.h"

namespace tarnwick {

QVariantList attachmentItems(const ambrell::Message& message) {
  QVariantList items;
  items.reserve(qsizetype(message.attachments().size()));
  for (const ambrell::Attachment& attachment : message.attachments()) items.append(QVariant::fromValue(AttachmentItem{attachment}));
  return items;
}

}  // namespace tarnwick
