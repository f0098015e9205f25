/*
 * Turns the answered message, or a null pointer for none, into the values of the preview line.
 * Each early return leaves the remaining fields at their defaults, so only a Quote carries author,
 * badge and text.
 */
#include "app/message/ReferencePreview.h"

#include "app/message/MessageRowRules.h"
#include "app/message/ShownText.h"

namespace tarnwick {

ReferencePreview ReferencePreview::of(const ambrell::Message* referenced) {
  ReferencePreview preview;
  if (!referenced) return preview;
  if (!isDefaultMessageType(referenced->type())) {
    preview.kind = Action;
    return preview;
  }
  preview.kind = Quote;
  preview.username = shownName(referenced->author().username);
  preview.author = QVariant::fromValue(referenced->author());
  preview.webhookID = QString::fromStdString(referenced->webhook_id().value_or(std::string()));
  const AuthorBadge badge = replyAuthorBadge(*referenced);
  preview.badgeShown = badge.shown;
  // Without flags this stays an invalid QVariant, distinct from the number 0.
  if (badge.flags) preview.badgeFlags = qlonglong(badge.flags->rawValue);
  preview.isWebhook = badge.isWebhook;
  // Cutting first means oneLine scans at most 512 characters and the ellipsis, however long the
  // content is.
  preview.text = oneLine(limitedText(QString::fromStdString(referenced->content()), ShownTextLimits::previewLine));
  preview.attachmentNote = referenced->content().empty();
  preview.photoSymbol = !referenced->attachments().empty() || !referenced->embeds().empty();
  return preview;
}

}  // namespace tarnwick
