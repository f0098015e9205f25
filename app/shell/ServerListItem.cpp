/*
 * Merges the session's guilds with the user's server list into the rail's entries, copying each
 * shown guild so that an entry outlives changes to the map.
 */
#include "app/shell/ServerListItem.h"

#include <algorithm>
#include <set>

namespace tarnwick {

std::string ServerListItem::id() const {
  if (const auto* single = guild()) return single->id;
  return folder()->id();
}

std::vector<ServerListItem> serverListItems(const ambrell::IDMap<ambrell::PreloadedGuild>& guilds,
                                            const std::vector<ambrell::GuildFolderItem>& folders) {
  std::set<std::string, std::less<>> listed;
  // Guilds inside folders count as listed too, so none is repeated at the top. With guilds A
  // (joined first), B and C (joined last) and one entry without an id for B, the result is C, A,
  // B.
  for (const auto& item : folders) listed.insert(item.guild_ids.begin(), item.guild_ids.end());

  std::vector<const ambrell::PreloadedGuild*> unlisted;
  for (const auto& [id, guild] : guilds)
    if (!listed.contains(id)) unlisted.push_back(&guild);
  std::stable_sort(unlisted.begin(), unlisted.end(),
                   [](const auto* a, const auto* b) { return a->joined_at > b->joined_at; });

  std::vector<ServerListItem> items;
  // An upper bound: each server-list entry adds at most one item.
  items.reserve(unlisted.size() + folders.size());
  for (const auto* guild : unlisted) items.push_back({*guild});
  for (const auto& item : folders) {
    if (item.id) {
      items.push_back({GuildFolder::make(item, guilds)});
      continue;
    }
    const std::string first = item.guild_ids.empty() ? std::string() : item.guild_ids.front();
    if (const auto found = guilds.find(first); found != guilds.end()) items.push_back({found->second});
  }
  return items;
}

}  // namespace tarnwick
