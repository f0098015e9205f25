#pragma once

#include "AmbrellCore/coding/EnumCases.h"

namespace ambrell {

// The kind of an embed, which chooses how it is drawn.
enum class EmbedType { rich, image, video, gifVid, article, link, autoMod };

constexpr auto jsonEnumCases(EmbedType) {
  using enum EmbedType;
  return json::TextCases<EmbedType, 7>{"EmbedType",
                                       {{{rich, "rich"},
                                         {image, "image"},
                                         {video, "video"},
                                         {gifVid, "gifv"},
                                         {article, "article"},
                                         {link, "link"},
                                         {autoMod, "auto_moderation_message"}}}};
}

}  // namespace ambrell
