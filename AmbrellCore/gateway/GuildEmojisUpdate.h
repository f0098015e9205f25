#pragma once

#include <string>
#include <tuple>
#include <vector>

#include "AmbrellCore/coding/Codable.h"
#include "AmbrellCore/models/Emoji.h"

namespace ambrell {

// A guild's emoji after a change (GUILD_EMOJIS_UPDATE). Offered to users of the library; received frames
// of that event are not decoded into it.
struct GuildEmojisUpdate {
  std::string guild_id;
  std::vector<Emoji> emojis;

  AMBRELL_JSON_CODABLE(GuildEmojisUpdate);
  static constexpr auto codingFields() {
    return std::tuple{json::field("guild_id", &GuildEmojisUpdate::guild_id),
                      json::field("emojis", &GuildEmojisUpdate::emojis)};
  }
};

}  // namespace ambrell
