#pragma once

#include <string>
#include <tuple>

#include "AmbrellCore/coding/Codable.h"

namespace ambrell {

// One channel of a ChannelUnreadUpdate: the channel (`id`) and its last message.
struct ChannelUnreadUpdateItem {
  std::string last_message_id;
  std::string id;

  AMBRELL_JSON_CODABLE(ChannelUnreadUpdateItem);
  static constexpr auto codingFields() {
    return std::tuple{json::field("last_message_id", &ChannelUnreadUpdateItem::last_message_id),
                      json::field("id", &ChannelUnreadUpdateItem::id)};
  }
};

}  // namespace ambrell
