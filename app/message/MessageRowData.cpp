/*
 * Flattens a message into the plain values a row binds to, so that drawing needs no further look
 * at the message itself. The row rules choose the kind, name and badge, the formatters write the
 * times, and the text, embeds and reply preview come from their own display types. Some steps
 * build on earlier ones: the text needs to know whether the message was edited, and the media flag
 * reads the lists filled just before it.
 */
#include "app/message/MessageRowData.h"

#include "app/core/Formatters.h"
#include "app/message/EmbedDisplay.h"
#include "app/message/MessageRowRules.h"
#include "app/message/ShownText.h"

namespace tarnwick {

namespace {

// QDateTime counts in whole milliseconds, so finer parts are cut off: 1.2345 s becomes 1234 ms.
// Taking the zone from `now` puts the send time and the current day on the same calendar.
QDateTime dateTime(ambrell::Date date, const QDateTime& now) {
  const auto milliseconds = std::chrono::duration_cast<std::chrono::milliseconds>(date.time_since_epoch());
  return QDateTime::fromMSecsSinceEpoch(milliseconds.count(), now.timeZone());
}

QString qString(const std::string& value) { return QString::fromStdString(value); }

MessageRowData::Kind kindOf(MessageRowKind kind) {
  switch (kind) {
    case MessageRowKind::header: return MessageRowData::Header;
    case MessageRowKind::compact: return MessageRowData::Compact;
    case MessageRowKind::action: return MessageRowData::Action;
  }
  return MessageRowData::Header;
}

}  // namespace

QString MessageRowData::sentDateOf(const ambrell::Message& message, const QDateTime& now, const Localizer& localizer,
                                   const QLocale& locale) {
  return Formatters::messageDate(dateTime(message.timestamp(), now), now, localizer, locale);
}

MessageRowData MessageRowData::of(const ambrell::Message& message, bool shrunk, const QDateTime& now,
                                  const Localizer& localizer, const QLocale& locale) {
  MessageRowData row;
  row.id = qString(message.id());
  row.channelID = qString(message.channel_id());
  row.kind = kindOf(messageRowKind(message, shrunk));
  row.isReply = message.type() == ambrell::MessageType::reply;
  row.authorID = qString(message.author().id);
  row.authorName = messageAuthorName(message);
  row.author = QVariant::fromValue(message.author());
  row.webhookID = qString(message.webhook_id().value_or(std::string()));
  const AuthorBadge badge = rowAuthorBadge(message);
  row.badgeShown = badge.shown;
  // Without flags the variant stays invalid, which MessageDisplay reads back as absent; writing 0
  // instead would claim that flags are present.
  if (badge.flags) row.badgeFlags = qlonglong(badge.flags->rawValue);
  row.isWebhook = badge.isWebhook;

  const QDateTime sent = dateTime(message.timestamp(), now);
  row.sentDate = sentDateOf(message, now, localizer, locale);
  row.sentTime = locale.toString(sent.time(), QLocale::ShortFormat);
  if (const auto& edited = message.edited_timestamp()) {
    row.edited = true;
    row.editedTime = locale.toString(dateTime(*edited, now).time(), QLocale::ShortFormat);
  }
  // The content is cut to its limit before it is examined and laid out. `row.edited` has to be set
  // by now, as it is passed on here.
  row.body = messageTextDisplay(limitedText(qString(message.content()), ShownTextLimits::content), shrunk, row.edited);

  if (const auto& stickers = message.sticker_items()) {
    for (const ambrell::StickerItem& sticker : *stickers) row.stickers.append(QVariant::fromValue(sticker));
  }
  for (const ambrell::Embed& embed : message.embeds()) {
    row.embeds.append(QVariant::fromValue(EmbedDisplay::of(embed, locale, now.timeZone())));
  }
  // Attachments are not copied into the row, so they are asked for on the message; one with
  // nothing but attachments still gets a place for media.
  row.hasMedia = !row.stickers.isEmpty() || !row.embeds.isEmpty() || !message.attachments().empty();

  const std::shared_ptr<const ambrell::Message> referenced = message.referenced_message();
  // The pointer is null when the answered message is absent, and the preview is built in that case
  // too.
  row.reference = ReferencePreview::of(referenced.get());
  if (referenced) {
    row.referencedID = qString(referenced->id());
    // The variant holds the shared pointer itself, which keeps the answered message alive and can
    // be passed back to MessageContent as a message.
    row.referencedMessage = QVariant::fromValue(referenced);
  }
  return row;
}

}  // namespace tarnwick
