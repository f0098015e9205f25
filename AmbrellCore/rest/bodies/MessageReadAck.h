#pragma once

#include <optional>
#include <string>
#include <tuple>

#include "AmbrellCore/coding/Codable.h"

namespace ambrell {

// The read acknowledgement of a message: sent without a token (an empty object), and the service's
// answer, whose token the caller may keep.
struct MessageReadAck {
  std::optional<std::string> token;

  AMBRELL_JSON_CODABLE(MessageReadAck);
  static constexpr auto codingFields() { return std::tuple{json::field("token", &MessageReadAck::token)}; }
  bool operator==(const MessageReadAck&) const = default;
};

}  // namespace ambrell
