/*
 * Turns a decoded settings message into the plain presence and folder records that the session
 * publishes. The functions share no state and only read the message. Folder ids, names and colours
 * are tested for presence first, so an unset one keeps the item's default instead of reading as 0
 * or empty text.
 */
#include "Ambrell/gateway/SettingsRecords.h"

#include <cstdint>
#include <limits>
#include <string_view>

namespace ambrell {

Presence presenceFromProtoStatus(const StatusSettings& status, std::string id) {
  // The view borrows the text held by `status`, so it must not outlive that message; here it is
  // used up on the next line.
  const std::string_view text = status.has_status() ? std::string_view(status.status().value()) : std::string_view();
  const PresenceStatus presenceStatus = json::enumFromRaw<PresenceStatusCase>(text).value_or(PresenceStatus::online);
  Presence presence{.user_id = std::move(id),
                    .status = presenceStatus,
                    .client_status = PresenceClientStatus{.desktop = presenceStatus},
                    .activities = {}};
  if (status.has_custom_status()) {
    presence.activities.push_back(Activity{.name = "Custom Status",
                                           .type = ActivityType::custom,
                                           .created_at = 0,
                                           .state = status.custom_status().text()});
  }
  return presence;
}

GuildFolderItem guildFolderItemFromProto(const GuildFolder& folder) {
  GuildFolderItem item;
  if (folder.has_id()) item.id = std::to_string(folder.id().value());
  if (folder.has_name()) item.name = folder.name().value();
  item.guild_ids.reserve(static_cast<std::size_t>(folder.guild_ids_size()));
  for (const uint64_t guildID : folder.guild_ids()) item.guild_ids.push_back(std::to_string(guildID));
  // The range check has to come before the cast: 9223372036854775807 still fits, while
  // 9223372036854775808 would turn into a negative colour.
  if (folder.has_color() && folder.color().value() <= static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) {
    item.color = static_cast<int64_t>(folder.color().value());
  }
  return item;
}

std::vector<GuildFolderItem> guildFoldersFromSettings(const Discord::UserSettings& settings) {
  std::vector<GuildFolderItem> folders;
  if (!settings.has_guildfolders()) return folders;
  folders.reserve(static_cast<std::size_t>(settings.guildfolders().folders_size()));
  for (const GuildFolder& folder : settings.guildfolders().folders()) folders.push_back(guildFolderItemFromProto(folder));
  return folders;
}

}  // namespace ambrell
