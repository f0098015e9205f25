#pragma once

#include <string>
#include <tuple>
#include <vector>

#include "AmbrellCore/coding/Codable.h"
#include "AmbrellCore/models/Sticker.h"

namespace ambrell {

// A guild's stickers after a change (GUILD_STICKERS_UPDATE). Offered to users of the library; received
// frames of that event are not decoded into it.
struct GuildStickersUpdate {
  std::string guild_id;
  std::vector<Sticker> stickers;

  AMBRELL_JSON_CODABLE(GuildStickersUpdate);
  static constexpr auto codingFields() {
    return std::tuple{json::field("guild_id", &GuildStickersUpdate::guild_id),
                      json::field("stickers", &GuildStickersUpdate::stickers)};
  }
};

}  // namespace ambrell
