#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "AmbrellCore/coding/Codable.h"

namespace ambrell {

// One entry of the user's server list: a folder, or (without an id) guilds that stand on their own.
struct GuildFolderItem {
  std::optional<std::string> id;
  std::optional<std::string> name;
  // In the user's order.
  std::vector<std::string> guild_ids;
  // 0xRRGGBB.
  std::optional<int64_t> color;

  bool operator==(const GuildFolderItem&) const = default;

  AMBRELL_JSON_CODABLE(GuildFolderItem);
  static constexpr auto codingFields() {
    return std::tuple{json::field("id", &GuildFolderItem::id), json::field("name", &GuildFolderItem::name),
                      json::field("guild_ids", &GuildFolderItem::guild_ids),
                      json::field("color", &GuildFolderItem::color)};
  }
};

}  // namespace ambrell
