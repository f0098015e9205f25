/*
 * Chooses a channel's label, preferring its own name over one built from its recipients.
 */
#include "app/message/ChannelLabel.h"

#include <QStringList>

#include "app/message/ShownText.h"

namespace tarnwick {

std::optional<QString> channelLabel(const ambrell::Channel& channel, const ambrell::IDMap<ambrell::User>& users) {
  if (channel.name) return QString::fromStdString(*channel.name);
  // Absent recipients give no label, whereas a present but empty list gives an empty one.
  if (!channel.recipient_ids) return std::nullopt;
  QStringList names;
  for (const std::string& id : *channel.recipient_ids) {
    const auto found = users.find(id);
    if (found != users.end()) names.append(shownName(found->second.username));
  }
  return names.join(QStringLiteral(", "));
}

}  // namespace tarnwick
