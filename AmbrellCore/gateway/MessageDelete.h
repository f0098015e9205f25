/*
 * Holds the ids of one deleted message and maps each to the JSON key of the same name through
 * codingFields(); only the guild id may be absent.
 */
#pragma once

#include <optional>
#include <string>
#include <tuple>

#include "AmbrellCore/coding/Codable.h"

namespace ambrell {

// The payload of MESSAGE_DELETE.
struct MessageDelete {
  std::string id;
  std::string channel_id;
  std::optional<std::string> guild_id;

  AMBRELL_JSON_CODABLE(MessageDelete);
  static constexpr auto codingFields() {
    return std::tuple{json::field("id", &MessageDelete::id), json::field("channel_id", &MessageDelete::channel_id),
                      json::field("guild_id", &MessageDelete::guild_id)};
  }
};

}  // namespace ambrell
