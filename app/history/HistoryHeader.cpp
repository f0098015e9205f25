/*
 * Describes the start of a channel's history and the composer's prompt as text keys with their
 * values, not as finished text. Both public functions choose by channel type in the same way:
 * direct message, group, then everything else, which includes having no channel. Names come from
 * channelLabel through labelOf, so the header and the prompt name a channel alike.
 */
#include "app/history/HistoryHeader.h"

#include "AmbrellCore/cdn/CDNAddresses.h"
#include "app/core/Localizer.h"
#include "app/message/ChannelLabel.h"

namespace tarnwick {

namespace {

using ambrell::ChannelType;

// A channel without a label gives empty text, so the one placeholder of the title keys still
// receives a value.
QString labelOf(const ambrell::Channel& channel, const ambrell::IDMap<ambrell::User>& users) {
  return channelLabel(channel, users).value_or(QString());
}

QUrl avatarOf(const ambrell::User& user) {
  if (user.avatar) return ambrell::avatarURL(*user.avatar, user.id, ambrell::AssetFormat::png, 160);
  return ambrell::defaultAvatar(user.discriminator);
}

}  // namespace

HistoryHeader historyHeader(const std::optional<ambrell::Channel>& channel, const ambrell::IDMap<ambrell::User>& users) {
  HistoryHeader header;
  if (channel && channel->type == ChannelType::dm) {
    // Only the first recipient is looked up. When there is none, or it is not among the known
    // users, avatarURL stays empty while the title and description are still filled in.
    const auto& recipients = channel->recipient_ids;
    if (recipients && !recipients->empty()) {
      const auto user = users.find(recipients->front());
      if (user != users.end()) header.avatarURL = avatarOf(user->second);
    }
    header.titleKey = QString::fromLatin1(textKey("%@"));
    header.titleValues = {labelOf(*channel, users)};
    header.descriptionKey = QString::fromLatin1(textKey("dm.header %@"));
    header.descriptionValues = header.titleValues;
    return header;
  }
  if (channel && channel->type == ChannelType::groupDM) {
    header.iconName = QStringLiteral("person.2.fill");
    header.badgeColorRole = QStringLiteral("danger");
    header.iconSize = 30;
    header.badgeSize = 80;
    header.titleKey = QString::fromLatin1(textKey("%@"));
    header.titleValues = {labelOf(*channel, users)};
    header.descriptionKey = QString::fromLatin1(textKey("dm.group.header %@"));
    header.descriptionValues = header.titleValues;
    return header;
  }
  header.iconName = QStringLiteral("number");
  header.badgeColorRole = QStringLiteral("control");
  header.iconSize = 44;
  header.badgeSize = 68;
  header.titleKey = QString::fromLatin1(textKey("server.channel.title %@"));
  // The label is asked for with an empty user map, so this title cannot depend on which users the
  // session knows.
  header.titleValues = {channel ? labelOf(*channel, {}) : QString()};
  header.descriptionKey = QString::fromLatin1(textKey("server.channel.header %@ %@"));
  // The values follow the order of the key's two placeholders, name and then topic. A missing one
  // becomes empty text instead of being left out, which would move the topic into the name's
  // place.
  header.descriptionValues = {QString::fromStdString(channel ? channel->name.value_or("") : ""),
                              QString::fromStdString(channel ? channel->topic.value_or("") : "")};
  return header;
}

ComposerPlaceholder composerPlaceholder(const std::optional<ambrell::Channel>& channel,
                                        const ambrell::IDMap<ambrell::User>& users) {
  if (!channel) return {QString::fromLatin1(textKey("server.composeMsg.hint %@")), QString()};
  if (channel->type == ChannelType::dm) return {QString::fromLatin1(textKey("dm.composeMsg.hint %@")), labelOf(*channel, users)};
  if (channel->type == ChannelType::groupDM) return {QString::fromLatin1(textKey("dm.group.composeMsg.hint %@")), labelOf(*channel, users)};
  return {QString::fromLatin1(textKey("server.composeMsg.hint %@")), labelOf(*channel, users)};
}

}  // namespace tarnwick
