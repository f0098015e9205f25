#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include <QColor>
#include <QString>

#include "Ambrell/gateway/IDMap.h"
#include "AmbrellCore/models/GuildFolderItem.h"
#include "AmbrellCore/models/PreloadedGuild.h"

namespace tarnwick {

// A folder of the server rail (`ServerFolder.GuildFolder`): its name, its guilds in the folder's
// order and its colour (none: the accent colour).
struct GuildFolder {
  QString name;
  std::vector<ambrell::PreloadedGuild> guilds;
  std::optional<QColor> color;

  // The folder's identity: its first guild's id, or "" without guilds.
  std::string id() const;

  // From the user's server list: the item's guilds that the session knows, in order; its name, else
  // the names of those guilds joined with ", "; its 0xRRGGBB colour, opaque.
  static GuildFolder make(const ambrell::GuildFolderItem& item, const ambrell::IDMap<ambrell::PreloadedGuild>& guilds);
};

// The preference that holds true while a folder is open: "folders." + id + ".open".
QString folderOpenKey(const std::string& folderID);

// The folder column: 48 points closed, 48 and 56 per guild open.
int folderHeight(bool open, std::size_t guildCount);

// The folder's own pill shows under the pointer while the folder is closed (open, its guilds show theirs).
bool folderPillShown(bool hovered, bool open);

// The folder tile's fill: open, gray at 0.25 hovered and 0.15 at rest; closed, the folder's colour at
// 0.5 hovered and 0.4 at rest.
QColor folderTileFill(bool open, bool hovered, const QColor& folderColor);

}  // namespace tarnwick
