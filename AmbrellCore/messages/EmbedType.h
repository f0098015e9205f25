#pragma once

#include "AmbrellCore/coding/EnumCases.h"
#include "AmbrellCore/coding/OpenTextEnum.h"

namespace ambrell {

// The kinds of embed this client names, which choose how it is drawn.
enum class EmbedTypeCase { rich, image, video, gifVid, article, link, autoMod, unknown };

constexpr auto jsonEnumCases(EmbedTypeCase) {
  using enum EmbedTypeCase;
  return json::TextCases<EmbedTypeCase, 7>{"EmbedType",
                                           {{{rich, "rich"},
                                             {image, "image"},
                                             {video, "video"},
                                             {gifVid, "gifv"},
                                             {article, "article"},
                                             {link, "link"},
                                             {autoMod, "auto_moderation_message"}}}};
}

// The kind of an embed. The service keeps adding kinds ("poll_result", "auto_moderation_notification"…):
// a text this client does not name is `unknown`, keeps its text and is written back as it came.
struct EmbedType : OpenTextEnum<EmbedType, EmbedTypeCase> {
  using OpenTextEnum::OpenTextEnum;
  using enum EmbedTypeCase;
};

}  // namespace ambrell
