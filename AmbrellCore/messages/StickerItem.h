#pragma once

#include <string>
#include <tuple>

#include "AmbrellCore/coding/Codable.h"
#include "AmbrellCore/models/StickerFormat.h"

namespace ambrell {

// The short sticker record a message carries and a pack lists; identified by `id`. A full sticker
// object reads as one too, its other keys being ignored.
struct StickerItem {
  std::string id;
  std::string name;
  StickerFormat format_type{};

  AMBRELL_JSON_CODABLE(StickerItem);
  static constexpr auto codingFields() {
    return std::tuple{json::field("id", &StickerItem::id), json::field("name", &StickerItem::name),
                      json::field("format_type", &StickerItem::format_type)};
  }
};

}  // namespace ambrell
