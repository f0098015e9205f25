#pragma once

#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "AmbrellCore/coding/Codable.h"
#include "AmbrellCore/models/Permissions.h"

namespace ambrell {

// One guild of the account's guild list.
struct PartialGuild {
  std::string id;
  std::string name;
  std::optional<std::string> icon;
  // Whether the account owns the guild.
  std::optional<bool> owner;
  // The account's permissions in the guild.
  std::optional<Permissions> permissions;
  std::optional<std::vector<std::string>> features;

  AMBRELL_JSON_CODABLE(PartialGuild);
  static constexpr auto codingFields() {
    return std::tuple{json::field("id", &PartialGuild::id),
                      json::field("name", &PartialGuild::name),
                      json::field("icon", &PartialGuild::icon),
                      json::field("owner", &PartialGuild::owner),
                      json::field("permissions", &PartialGuild::permissions),
                      json::field("features", &PartialGuild::features)};
  }
};

}  // namespace ambrell
