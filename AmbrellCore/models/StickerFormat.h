#pragma once

#include "AmbrellCore/coding/EnumCases.h"

namespace ambrell {

// The format of a sticker's image, which chooses how it is drawn.
enum class StickerFormat { png = 1, aPNG = 2, lottie = 3 };

constexpr auto jsonEnumCases(StickerFormat) {
  using enum StickerFormat;
  return json::IntCases<StickerFormat, 3>{"StickerFormat", {png, aPNG, lottie}};
}

}  // namespace ambrell
