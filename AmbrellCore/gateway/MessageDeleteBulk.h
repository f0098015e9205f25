#pragma once

#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "AmbrellCore/coding/Codable.h"

namespace ambrell {

// The payload of MESSAGE_DELETE_BULK. The ids travel under "ids"; the field keeps the name `id` of the
// single deletion.
struct MessageDeleteBulk {
  std::vector<std::string> id;
  std::string channel_id;
  std::optional<std::string> guild_id;

  AMBRELL_JSON_CODABLE(MessageDeleteBulk);
  static constexpr auto codingFields() {
    return std::tuple{json::field("ids", &MessageDeleteBulk::id),
                      json::field("channel_id", &MessageDeleteBulk::channel_id),
                      json::field("guild_id", &MessageDeleteBulk::guild_id)};
  }
};

}  // namespace ambrell
