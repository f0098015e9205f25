#pragma once

#include "AmbrellCore/coding/EnumCases.h"

namespace ambrell {

// Whether a sticker belongs to one of the service's packs or to a guild.
enum class StickerType { standard = 1, guild = 2 };

constexpr auto jsonEnumCases(StickerType) {
  return json::IntCases<StickerType, 2>{"StickerType", {StickerType::standard, StickerType::guild}};
}

}  // namespace ambrell
