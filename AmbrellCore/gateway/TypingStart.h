/*
 * Describes a typing event as a plain struct whose field table ties each JSON key to the member
 * that holds its value.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>

#include "AmbrellCore/coding/Codable.h"
#include "AmbrellCore/models/Member.h"

namespace ambrell {

// The payload of TYPING_START.
struct TypingStart {
  std::string user_id;
  std::string channel_id;
  std::optional<std::string> guild_id;
  int64_t timestamp;  // as the service sends it
  std::optional<Member> member;

  AMBRELL_JSON_CODABLE(TypingStart);
  // The coded fields are the ones listed here, so a new member also needs its entry, with the key
  // spelled as on the wire.
  static constexpr auto codingFields() {
    using T = TypingStart;
    return std::tuple{json::field("user_id", &T::user_id), json::field("channel_id", &T::channel_id),
                      json::field("guild_id", &T::guild_id), json::field("timestamp", &T::timestamp),
                      json::field("member", &T::member)};
  }
};

}  // namespace ambrell
