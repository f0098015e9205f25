#pragma once

#include <optional>
#include <string>
#include <tuple>

#include "AmbrellCore/coding/Codable.h"

namespace ambrell {

// A pointer from one message to another: the message replied to, or the source of a crosspost.
// Every field may be absent; a reply built by the composer carries the message id and, outside direct
// messages, the guild id.
struct MessageReference {
  std::optional<std::string> message_id;
  std::optional<std::string> channel_id;
  std::optional<std::string> guild_id;
  std::optional<bool> fail_if_not_exists;

  AMBRELL_JSON_CODABLE(MessageReference);
  static constexpr auto codingFields() {
    return std::tuple{json::field("message_id", &MessageReference::message_id),
                      json::field("channel_id", &MessageReference::channel_id),
                      json::field("guild_id", &MessageReference::guild_id),
                      json::field("fail_if_not_exists", &MessageReference::fail_if_not_exists)};
  }
};

}  // namespace ambrell
