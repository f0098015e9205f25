#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>

#include "AmbrellCore/coding/Codable.h"
#include "AmbrellCore/coding/Date.h"

namespace ambrell {

// A user's membership of a thread.
struct ThreadMember {
  // The thread id.
  std::optional<std::string> id;
  std::optional<std::string> user_id;
  Date join_timestamp;
  // The member's notification settings for the thread.
  int64_t flags = 0;

  AMBRELL_JSON_CODABLE(ThreadMember);
  static constexpr auto codingFields() {
    return std::tuple{json::field("id", &ThreadMember::id), json::field("user_id", &ThreadMember::user_id),
                      json::field("join_timestamp", &ThreadMember::join_timestamp),
                      json::field("flags", &ThreadMember::flags)};
  }
};

}  // namespace ambrell
