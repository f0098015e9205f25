#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "AmbrellCore/coding/Codable.h"
#include "AmbrellCore/coding/Date.h"
#include "AmbrellCore/coding/DecodableThrowable.h"
#include "AmbrellCore/models/Channel.h"
#include "AmbrellCore/models/Emoji.h"
#include "AmbrellCore/models/Guild.h"
#include "AmbrellCore/models/Role.h"
#include "AmbrellCore/models/Sticker.h"

namespace ambrell {

// A guild as READY delivers it. One emoji, role or sticker that this client cannot read (a sticker
// format the service added later) stays in its list as a failure instead of failing the guild, and with
// it the whole READY; the channels are read strictly.
struct PreloadedGuild {
  // The id of the pseudo guild that holds the direct-message channels.
  static constexpr std::string_view directMessagesID = "@me";

  std::string id;
  int64_t version = 0;
  // In the service's order.
  std::vector<Channel> channels;
  std::vector<DecodableThrowable<Emoji>> emojis;
  std::vector<DecodableThrowable<Role>> roles;
  std::vector<DecodableThrowable<Sticker>> stickers;
  Date joined_at{};
  bool large = false;
  bool lazy = false;
  int64_t member_count = 0;
  int64_t premium_subscription_count = 0;
  Guild properties;

  PreloadedGuild() = default;
  // The direct-message pseudo guild: id "@me", version 0, these channels and properties, no emojis,
  // roles or stickers, joined in the distant past, not large or lazy, no members or boosts.
  PreloadedGuild(std::vector<Channel> channels, Guild properties);

  // Equal when the own ids, the properties' ids and the properties' names (canonically) are; nothing
  // else counts.
  bool operator==(const PreloadedGuild& other) const;

  AMBRELL_JSON_DECODABLE(PreloadedGuild);
  static constexpr auto codingFields() {
    return std::tuple{json::field("id", &PreloadedGuild::id),
                      json::field("version", &PreloadedGuild::version, json::defaultWhenMissing),
                      json::field("channels", &PreloadedGuild::channels),
                      json::field("emojis", &PreloadedGuild::emojis),
                      json::field("roles", &PreloadedGuild::roles),
                      json::field("stickers", &PreloadedGuild::stickers),
                      json::field("joined_at", &PreloadedGuild::joined_at),
                      json::field("large", &PreloadedGuild::large, json::defaultWhenMissing),
                      json::field("lazy", &PreloadedGuild::lazy, json::defaultWhenMissing),
                      json::field("member_count", &PreloadedGuild::member_count, json::defaultWhenMissing),
                      json::field("premium_subscription_count", &PreloadedGuild::premium_subscription_count,
                                  json::defaultWhenMissing),
                      json::field("properties", &PreloadedGuild::properties)};
  }
};

}  // namespace ambrell
