#pragma once

#include <string>
#include <variant>
#include <vector>

#include "Ambrell/gateway/IDMap.h"
#include "AmbrellCore/models/GuildFolderItem.h"
#include "AmbrellCore/models/PreloadedGuild.h"
#include "app/navigation/GuildFolder.h"

namespace tarnwick {

// One entry of the server rail between the Home button and the add-server button: a guild on its own,
// or a folder of guilds.
struct ServerListItem {
  std::variant<ambrell::PreloadedGuild, GuildFolder> entry;

  // The guild's id, or the folder's (its first guild's, "" without guilds). Two entries can share an
  // id: two folders without any known guild, or a guild that stands alone and also leads a folder.
  std::string id() const;
  // The entry's guild or folder; null for the other kind.
  const ambrell::PreloadedGuild* guild() const { return std::get_if<ambrell::PreloadedGuild>(&entry); }
  const GuildFolder* folder() const { return std::get_if<GuildFolder>(&entry); }
};

// The rail's entries from the session's guilds and the user's server list: first every guild that no
// server-list entry names, the most recently joined first (a stable sort, so equal dates keep the map's
// order); then, in the user's order, a folder for each entry with an id (also when none of its guilds
// is known) and, for each entry without one, its first guild alone when the session knows it.
std::vector<ServerListItem> serverListItems(const ambrell::IDMap<ambrell::PreloadedGuild>& guilds,
                                            const std::vector<ambrell::GuildFolderItem>& folders);

}  // namespace tarnwick
