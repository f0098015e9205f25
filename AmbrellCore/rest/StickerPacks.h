#pragma once

#include <tuple>
#include <vector>

#include "AmbrellCore/coding/Codable.h"
#include "AmbrellCore/messages/StickerPack.h"

namespace ambrell {

// The service's answer to the sticker-pack list: an object whose one key holds the packs. Every pack
// must read, so the list is whole or the reading fails.
struct StickerPacks {
  std::vector<StickerPack> sticker_packs;

  AMBRELL_JSON_CODABLE(StickerPacks);
  static constexpr auto codingFields() { return std::tuple{json::field("sticker_packs", &StickerPacks::sticker_packs)}; }
};

}  // namespace ambrell
