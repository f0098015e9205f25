#pragma once

#include "AmbrellCore/coding/EnumCases.h"
#include "AmbrellCore/coding/OpenEnum.h"

namespace ambrell {

// The image formats of a sticker this client names.
enum class StickerFormatCase { png = 1, aPNG = 2, lottie = 3, unknown = -1 };

constexpr auto jsonEnumCases(StickerFormatCase) {
  using enum StickerFormatCase;
  return json::IntCases<StickerFormatCase, 3>{"StickerFormat", {png, aPNG, lottie}};
}

// The format of a sticker's image, which chooses how it is drawn. The service has added formats before:
// a code this client does not name is `unknown` (drawn as the sticker's placeholder), keeps its code and
// is written back as it came, so that the message around it still reads.
struct StickerFormat : OpenEnum<StickerFormat, StickerFormatCase> {
  using OpenEnum::OpenEnum;
  using enum StickerFormatCase;
};

}  // namespace ambrell
