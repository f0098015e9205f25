#pragma once

// channelLabel, the display name of a channel, comes with the message display helpers.
#include "app/message/ChannelLabel.h"

#include <optional>
#include <string>

#include <QString>
#include <QUrl>

#include "Ambrell/gateway/IDMap.h"
#include "AmbrellCore/models/Channel.h"
#include "AmbrellCore/models/Presence.h"
#include "AmbrellCore/models/PresenceStatus.h"
#include "AmbrellCore/models/User.h"

namespace tarnwick {

// The rules of one channel row: a guild channel shows a symbol for its kind and its name; a
// conversation shows the other user's avatar with presence (or the group picture) and its name, with
// the member count under a group's name.

// Direct-message and group rows (42 points high); every other type is a guild channel row (32).
bool isDirectMessageRow(const ambrell::Channel& channel);

// A row is selected when the selection holds a channel with its id; name and position do not count.
bool isRowSelected(const ambrell::Channel& row, const std::optional<ambrell::Channel>& selection);

// The symbol of a guild channel row: "newspaper.fill" for the guild's rules channel whatever its type,
// "speaker.wave.2.fill" for voice, "megaphone.fill" for announcements, "number" otherwise.
QString guildChannelIcon(const ambrell::Channel& channel, const std::optional<std::string>& rulesChannelID);

// The member count of a group row: its recipients and the signed-in user; 3 without recipients.
int groupMemberCount(const ambrell::Channel& channel);

// The picture of a conversation row: the recipient's avatar (64 points, PNG; the default avatar of
// its discriminator when it has none) with its presence (offline without an entry) for a direct
// message whose first recipient the users cache knows, else the group picture.
struct ConversationPicture {
  bool groupPicture = true;
  QUrl avatarURL;
  ambrell::PresenceStatus presence = ambrell::PresenceStatus::offline;
};
ConversationPicture conversationPicture(const ambrell::Channel& channel, const ambrell::IDMap<ambrell::User>& users,
                                        const ambrell::IDMap<ambrell::Presence>& presences);

}  // namespace tarnwick
