/*
 * Describes a pack of stickers and maps each JSON key to its member through one field table, so a
 * member missing from that table is neither read nor written.
 */
#pragma once

#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "AmbrellCore/coding/Codable.h"
#include "AmbrellCore/messages/StickerItem.h"

namespace ambrell {

struct StickerPack {
  std::string id;
  // Required, unlike the optional members: an empty list reads, an absent one does not.
  std::vector<StickerItem> stickers;
  std::string name;
  std::string sku_id;
  // Optional so that a pack with no cover still reads.
  std::optional<std::string> cover_sticker_id;
  std::string description;
  std::optional<std::string> banner_asset_id;

  AMBRELL_JSON_CODABLE(StickerPack);
  static constexpr auto codingFields() {
    return std::tuple{json::field("id", &StickerPack::id),
                      json::field("stickers", &StickerPack::stickers),
                      json::field("name", &StickerPack::name),
                      json::field("sku_id", &StickerPack::sku_id),
                      json::field("cover_sticker_id", &StickerPack::cover_sticker_id),
                      json::field("description", &StickerPack::description),
                      json::field("banner_asset_id", &StickerPack::banner_asset_id)};
  }
};

}  // namespace ambrell
