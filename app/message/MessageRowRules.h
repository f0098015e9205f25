#pragma once

#include <optional>

#include <QString>

#include "AmbrellCore/messages/Message.h"
#include "AmbrellCore/models/UserFlags.h"

namespace tarnwick {

// The two kinds of message drawn as ordinary messages (avatar, name, text); every other kind is a
// system message, drawn as one line by the system-message view. The reply preview singles out the
// same two.
bool isDefaultMessageType(ambrell::MessageType type);

// What a history row draws for a message.
enum class MessageRowKind {
  // The avatar, then the name, badge and times above the text.
  header,
  // A continuation of the message before: the time of day (shown on hover) beside the text.
  compact,
  // A system message: its one line, nothing else.
  action,
};

// The kind of the row for `message`, `shrunk` as the history decided it (messageIsShrunk). A system
// message is never drawn compact.
MessageRowKind messageRowKind(const ambrell::Message& message, bool shrunk);

// The name in a row's header: the member's nickname in this guild, else the username; never the
// global display name.
QString messageAuthorName(const ambrell::Message& message);

// The tag after an author's name (NonUserBadge): shown for a bot or a webhook's message, with the
// flags that decide its check mark.
struct AuthorBadge {
  bool shown = false;
  std::optional<ambrell::UserFlags> flags;
  bool isWebhook = false;

  bool operator==(const AuthorBadge&) const = default;
};

// In a row's header the flags are the author's `flags`, or its `public_flags` when it has none.
AuthorBadge rowAuthorBadge(const ambrell::Message& message);
// In a reply preview the flags are the author's `public_flags` alone.
AuthorBadge replyAuthorBadge(const ambrell::Message& message);

// The address "Copy Link" puts on the clipboard: the web client's base (ending in "/"), then
// "channels/", the guild id ("@me" in the direct-message list), the channel id and the message id,
// joined by "/". Nothing without a guild or a channel.
std::optional<QString> messageLink(const QString& webBase, const QString& guildID, const QString& channelID,
                                   const QString& messageID);

}  // namespace tarnwick
