/*
 * Decides from a message's own fields how its row is classed, named, badged and linked. The
 * functions are stateless; the two badge functions differ only in which flags they pick and share
 * the test for whether a badge is shown.
 */
#include "app/message/MessageRowRules.h"

#include "app/message/ShownText.h"

namespace tarnwick {

namespace {

// An unset `bot` counts as false. When the author is neither a bot nor a webhook the flags are
// dropped as well, leaving an empty badge.
AuthorBadge badgeWith(const ambrell::Message& message, std::optional<ambrell::UserFlags> flags) {
  const bool isWebhook = message.webhook_id().has_value();
  const bool isBot = message.author().bot.value_or(false);
  if (!isBot && !isWebhook) return {};
  return {true, flags, isWebhook};
}

}  // namespace

bool isDefaultMessageType(ambrell::MessageType type) {
  return type == ambrell::MessageType::defaultMsg || type == ambrell::MessageType::reply;
}

MessageRowKind messageRowKind(const ambrell::Message& message, bool shrunk) {
  // The type is tested before `shrunk`, so a system message stays an action row even when the
  // history shrinks it.
  if (!isDefaultMessageType(message.type())) return MessageRowKind::action;
  return shrunk ? MessageRowKind::compact : MessageRowKind::header;
}

QString messageAuthorName(const ambrell::Message& message) {
  if (message.member() && message.member()->nick) return shownName(*message.member()->nick);
  return shownName(message.author().username);
}

AuthorBadge rowAuthorBadge(const ambrell::Message& message) {
  const ambrell::User& author = message.author();
  // Presence decides, not the value: `flags` of 0 still wins over `public_flags`.
  return badgeWith(message, author.flags ? author.flags : author.public_flags);
}

AuthorBadge replyAuthorBadge(const ambrell::Message& message) { return badgeWith(message, message.author().public_flags); }

std::optional<QString> messageLink(const QString& webBase, const QString& guildID, const QString& channelID,
                                   const QString& messageID) {
  if (guildID.isEmpty() || channelID.isEmpty()) return std::nullopt;
  // Guild 1, channel 2 and message 3 give the base followed by "channels/1/2/3".
  return webBase + QStringLiteral("channels/") + guildID + u'/' + channelID + u'/' + messageID;
}

}  // namespace tarnwick
