#pragma once

#include <cstdint>
#include <string>
#include <tuple>

#include "AmbrellCore/coding/Coding.h"
#include "AmbrellCore/coding/NullEncodable.h"
#include "AmbrellCore/gateway/RedactedDescription.h"
#include "AmbrellCore/util/Secret.h"

namespace ambrell {

// The RESUME payload. "seq" is always written, null when no sequence number is known.
struct GatewayResume {
  Secret token;
  std::string session_id;
  NullEncodable<int64_t> seq;

  static constexpr auto codingFields() {
    return std::tuple{json::field("token", &GatewayResume::token),
                      json::field("session_id", &GatewayResume::session_id),
                      json::field("seq", &GatewayResume::seq)};
  }
  std::string debugDescription() const { return redactedDescription("GatewayResume", *this); }
};

}  // namespace ambrell
