/*
 * Holds a pins update as plain data, pairing each member with its JSON key; channel_id is the only
 * member that is not optional.
 */
#pragma once

#include <optional>
#include <string>
#include <tuple>

#include "AmbrellCore/coding/Codable.h"
#include "AmbrellCore/coding/Date.h"

namespace ambrell {

// The payload of CHANNEL_PINS_UPDATE.
struct ChannelPinsUpdate {
  // Empty when the channel belongs to no guild, as with direct messages.
  std::optional<std::string> guild_id;
  std::string channel_id;
  std::optional<Date> last_pin_timestamp;

  AMBRELL_JSON_CODABLE(ChannelPinsUpdate);
  static constexpr auto codingFields() {
    return std::tuple{json::field("guild_id", &ChannelPinsUpdate::guild_id),
                      json::field("channel_id", &ChannelPinsUpdate::channel_id),
                      json::field("last_pin_timestamp", &ChannelPinsUpdate::last_pin_timestamp)};
  }
};

}  // namespace ambrell
