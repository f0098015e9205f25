#include "app/navigation/ChannelRows.h"

#include "AmbrellCore/cdn/CDNAddresses.h"

namespace tarnwick {

using ambrell::Channel;
using ambrell::ChannelType;

bool isDirectMessageRow(const Channel& channel) {
  return channel.type == ChannelType::dm || channel.type == ChannelType::groupDM;
}

bool isRowSelected(const Channel& row, const std::optional<Channel>& selection) {
  return selection && selection->id == row.id;
}

QString guildChannelIcon(const Channel& channel, const std::optional<std::string>& rulesChannelID) {
  if (rulesChannelID && *rulesChannelID == channel.id) return QStringLiteral("newspaper.fill");
  if (channel.type == ChannelType::voice) return QStringLiteral("speaker.wave.2.fill");
  if (channel.type == ChannelType::news) return QStringLiteral("megaphone.fill");
  return QStringLiteral("number");
}

int groupMemberCount(const Channel& channel) {
  return channel.recipient_ids ? int(channel.recipient_ids->size()) + 1 : 3;
}

ConversationPicture conversationPicture(const Channel& channel, const ambrell::IDMap<ambrell::User>& users,
                                        const ambrell::IDMap<ambrell::Presence>& presences) {
  // A direct message always names its recipient; one without shows the group picture like an unknown one.
  if (channel.type != ChannelType::dm || !channel.recipient_ids || channel.recipient_ids->empty()) return {};
  const auto user = users.find(channel.recipient_ids->front());
  if (user == users.end()) return {};
  ConversationPicture picture;
  picture.groupPicture = false;
  picture.avatarURL = user->second.avatar
                          ? ambrell::avatarURL(*user->second.avatar, user->second.id, ambrell::AssetFormat::png, 64)
                          : ambrell::defaultAvatar(user->second.discriminator);
  const auto presence = presences.find(user->second.id);
  if (presence != presences.end()) picture.presence = presence->second.status;
  return picture;
}

}  // namespace tarnwick
