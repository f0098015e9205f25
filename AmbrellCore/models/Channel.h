#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "AmbrellCore/coding/Codable.h"
#include "AmbrellCore/coding/PackedOptional.h"
#include "AmbrellCore/coding/Date.h"
#include "AmbrellCore/coding/HeapOptional.h"
#include "AmbrellCore/coding/PackedText.h"
#include "AmbrellCore/coding/Snowflake.h"
#include "AmbrellCore/models/ChannelType.h"
#include "AmbrellCore/models/PermOverwrite.h"

namespace ambrell {

// A guild channel, a thread, a direct message or a group direct message. Only `id` and `type` are
// required, so the partial channels of invites and thread lists read too. The session caches thousands
// of guild channels: the members that they never carry in READY (those of threads, direct messages and
// the channel events) are kept on the heap, and the ids, numbers and dates are packed in one word each.
struct Channel {
  Snowflake id;
  ChannelType type;
  PackedOptional<Snowflake> guild_id;
  PackedOptional<int64_t> position;
  std::optional<std::vector<PermOverwrite>> permission_overwrites;
  std::optional<std::string> name;
  // Half the text channels have none, and one that has a topic has a long one, on the heap anyway: in
  // one allocation with its length rather than in a boxed string and its text.
  PackedOptional<std::string> topic;
  std::optional<bool> nsfw;
  // The one field the session cache changes, when a message arrives in a cached direct message.
  PackedOptional<Snowflake> last_message_id;
  PackedOptional<Snowflake> parent_id;
  // The other participants of a direct message, in the service's order.
  HeapOptional<std::vector<std::string>> recipient_ids;
  PackedOptional<Date> last_pin_timestamp;
  HeapOptional<std::string> owner_id;
  HeapOptional<std::string> icon;
  PackedOptional<int64_t> bitrate;
  PackedOptional<int64_t> user_limit;
  PackedOptional<int64_t> rate_limit_per_user;
  PackedOptional<int64_t> flags;
  PackedOptional<int64_t> message_count;
  PackedOptional<int64_t> member_count;

  // Equal when id, name and position are; names compare by canonical equivalence. Views watch the
  // selected channel under this equality, so a new topic or last message does not count as a change.
  bool operator==(const Channel& other) const;

  AMBRELL_JSON_CODABLE(Channel);
  static constexpr auto codingFields() {
    return std::tuple{json::field("id", &Channel::id),
                      json::field("type", &Channel::type),
                      json::field("guild_id", &Channel::guild_id),
                      json::field("position", &Channel::position),
                      json::field("permission_overwrites", &Channel::permission_overwrites),
                      json::field("name", &Channel::name),
                      json::field("topic", &Channel::topic),
                      json::field("nsfw", &Channel::nsfw),
                      json::field("last_message_id", &Channel::last_message_id),
                      json::field("parent_id", &Channel::parent_id),
                      json::field("recipient_ids", &Channel::recipient_ids),
                      json::field("last_pin_timestamp", &Channel::last_pin_timestamp),
                      json::field("owner_id", &Channel::owner_id),
                      json::field("icon", &Channel::icon),
                      json::field("bitrate", &Channel::bitrate),
                      json::field("user_limit", &Channel::user_limit),
                      json::field("rate_limit_per_user", &Channel::rate_limit_per_user),
                      json::field("flags", &Channel::flags),
                      json::field("message_count", &Channel::message_count),
                      json::field("member_count", &Channel::member_count)};
  }
};

}  // namespace ambrell
