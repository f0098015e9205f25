#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>

#include "AmbrellCore/coding/Codable.h"
#include "AmbrellCore/coding/PackedOptional.h"
#include "AmbrellCore/coding/HeapOptional.h"
#include "AmbrellCore/coding/Snowflake.h"
#include "AmbrellCore/models/StickerFormat.h"
#include "AmbrellCore/models/StickerType.h"
#include "AmbrellCore/models/User.h"

namespace ambrell {

// The full sticker record of a guild's stickers and of the sticker request. The session caches every
// guild's stickers: the ids are held as numbers in one word, not as text on the heap.
struct Sticker {
  Snowflake id;
  // Only a standard sticker has a pack (never one of a guild's, which the session caches).
  HeapOptional<std::string> pack_id;
  std::string name;
  std::optional<std::string> description;
  std::string tags;
  std::optional<std::string> asset;
  StickerType type{};
  StickerFormat format_type{};
  std::optional<bool> available;
  PackedOptional<Snowflake> guild_id;
  // Who added the sticker. Seldom present (READY's guild stickers carry none), and held inline a User would
  // be most of the size of every sticker the session caches.
  HeapOptional<User> user;
  PackedOptional<int64_t> sort_value;

  AMBRELL_JSON_CODABLE(Sticker);
  static constexpr auto codingFields() {
    return std::tuple{json::field("id", &Sticker::id),
                      json::field("pack_id", &Sticker::pack_id),
                      json::field("name", &Sticker::name),
                      json::field("description", &Sticker::description),
                      json::field("tags", &Sticker::tags),
                      json::field("asset", &Sticker::asset),
                      json::field("type", &Sticker::type),
                      json::field("format_type", &Sticker::format_type),
                      json::field("available", &Sticker::available),
                      json::field("guild_id", &Sticker::guild_id),
                      json::field("user", &Sticker::user),
                      json::field("sort_value", &Sticker::sort_value)};
  }
};

}  // namespace ambrell
