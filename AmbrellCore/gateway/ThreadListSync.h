#pragma once

#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "AmbrellCore/coding/Codable.h"
#include "AmbrellCore/models/Channel.h"
#include "AmbrellCore/models/ThreadMember.h"

namespace ambrell {

// A guild's active threads (THREAD_LIST_SYNC). Offered to users of the library; received frames of that
// event are not decoded into it.
struct ThreadListSync {
  std::string guild_id;
  std::optional<std::vector<std::string>> channel_ids;
  std::vector<Channel> threads;
  std::vector<ThreadMember> members;

  AMBRELL_JSON_CODABLE(ThreadListSync);
  static constexpr auto codingFields() {
    using T = ThreadListSync;
    return std::tuple{json::field("guild_id", &T::guild_id), json::field("channel_ids", &T::channel_ids),
                      json::field("threads", &T::threads), json::field("members", &T::members)};
  }
};

}  // namespace ambrell
