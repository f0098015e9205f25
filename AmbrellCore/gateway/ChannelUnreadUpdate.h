#pragma once

#include <string>
#include <tuple>
#include <vector>

#include "AmbrellCore/coding/Codable.h"
#include "AmbrellCore/gateway/ChannelUnreadUpdateItem.h"

namespace ambrell {

// The last messages of a guild's channels, as CHANNEL_UNREAD_UPDATE carries them. Offered to users of the
// library; received frames of that event are not decoded into it.
struct ChannelUnreadUpdate {
  std::string guild_id;
  std::vector<ChannelUnreadUpdateItem> channel_unread_updates;

  AMBRELL_JSON_CODABLE(ChannelUnreadUpdate);
  static constexpr auto codingFields() {
    return std::tuple{json::field("guild_id", &ChannelUnreadUpdate::guild_id),
                      json::field("channel_unread_updates", &ChannelUnreadUpdate::channel_unread_updates)};
  }
};

}  // namespace ambrell
