/*
 * Turns one folder entry of the user's server list into the folder the rail draws, and holds the
 * rules for its size, pill, fill and stored state. The folder's id comes from its first known
 * guild, and the preference key for the open state is built from that id, so a different first
 * guild means a different key.
 */
#include "app/navigation/GuildFolder.h"

#include <QStringList>

#include "app/navigation/ServerTile.h"

namespace tarnwick {

std::string GuildFolder::id() const { return guilds.empty() ? std::string() : guilds.front().id; }

GuildFolder GuildFolder::make(const ambrell::GuildFolderItem& item,
                              const ambrell::IDMap<ambrell::PreloadedGuild>& guilds) {
  GuildFolder folder;
  for (const std::string& guildID : item.guild_ids) {
    const auto found = guilds.find(guildID);
    // Unknown ids are skipped, so the folder may end up empty.
    if (found != guilds.end()) folder.guilds.push_back(found->second);
  }
  if (item.name) {
    folder.name = QString::fromStdString(*item.name);
  } else {
    QStringList names;
    for (const auto& guild : folder.guilds) names.append(QString::fromStdString(guild.properties.name));
    folder.name = names.join(QStringLiteral(", "));
  }
  if (item.color) {
    const auto c = uint64_t(*item.color);
    // 0x3366CC gives red 51, green 102, blue 204.
    folder.color = QColor::fromRgb(int((c >> 16) & 0xFF), int((c >> 8) & 0xFF), int(c & 0xFF));
  }
  return folder;
}

QString folderOpenKey(const std::string& folderID) {
  return QStringLiteral("folders.") + QString::fromStdString(folderID) + QStringLiteral(".open");
}

// Three guilds, open: 48 + 56 * 3 = 216.
int folderHeight(bool open, std::size_t guildCount) { return open ? 48 + 56 * int(guildCount) : 48; }

bool folderPillShown(bool hovered, bool open) { return hovered && !open; }

QColor folderTileFill(bool open, bool hovered, const QColor& folderColor) {
  if (open) return railGray(hovered ? 0.25 : 0.15);
  QColor fill = folderColor;
  fill.setAlphaF(hovered ? 0.5f : 0.4f);
  return fill;
}

}  // namespace tarnwick
