#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "AmbrellCore/coding/Codable.h"
#include "AmbrellCore/models/ThreadMember.h"

namespace ambrell {

// Members added to and removed from a thread (THREAD_MEMBERS_UPDATE). Offered to users of the library;
// received frames of that event are not decoded into it.
struct ThreadMembersUpdate {
  std::string id;
  std::string guild_id;
  int64_t member_count;
  std::optional<std::vector<ThreadMember>> added_members;
  std::optional<std::vector<std::string>> removed_member_ids;

  AMBRELL_JSON_CODABLE(ThreadMembersUpdate);
  static constexpr auto codingFields() {
    using T = ThreadMembersUpdate;
    return std::tuple{json::field("id", &T::id), json::field("guild_id", &T::guild_id),
                      json::field("member_count", &T::member_count), json::field("added_members", &T::added_members),
                      json::field("removed_member_ids", &T::removed_member_ids)};
  }
};

}  // namespace ambrell
