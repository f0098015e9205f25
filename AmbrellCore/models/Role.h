#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>

#include "AmbrellCore/coding/Codable.h"
#include "AmbrellCore/coding/PackedOptional.h"
#include "AmbrellCore/coding/PackedText.h"
#include "AmbrellCore/coding/Snowflake.h"
#include "AmbrellCore/models/Permissions.h"

namespace ambrell {

// A guild role with its permissions. Its icon and emoji, which few roles have, are kept on the heap in
// one allocation each, and its optional numbers are packed in one word each.
struct Role {
  Snowflake id;
  std::string name;
  // 0xRRGGBB; 0 when the role has no colour.
  int64_t color = 0;
  Permissions permissions;
  PackedOptional<int64_t> position;
  std::optional<bool> hoist;
  std::optional<bool> managed;
  std::optional<bool> mentionable;
  PackedOptional<std::string> icon;
  PackedOptional<std::string> unicode_emoji;
  PackedOptional<int64_t> flags;

  AMBRELL_JSON_CODABLE(Role);
  static constexpr auto codingFields() {
    return std::tuple{json::field("id", &Role::id),
                      json::field("name", &Role::name),
                      json::field("color", &Role::color),
                      json::field("permissions", &Role::permissions),
                      json::field("position", &Role::position),
                      json::field("hoist", &Role::hoist),
                      json::field("managed", &Role::managed),
                      json::field("mentionable", &Role::mentionable),
                      json::field("icon", &Role::icon),
                      json::field("unicode_emoji", &Role::unicode_emoji),
                      json::field("flags", &Role::flags)};
  }
};

}  // namespace ambrell
