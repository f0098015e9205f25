#pragma once

#include <cstdint>
#include <string>
#include <tuple>

#include "AmbrellCore/coding/Codable.h"
#include "AmbrellCore/coding/NullEncodable.h"
#include "AmbrellCore/util/Secret.h"

namespace ambrell {

// The RESUME payload. "seq" is always written, null when no sequence number is known.
struct GatewayResume {
  Secret token;
  std::string session_id;
  NullEncodable<int64_t> seq;

  AMBRELL_JSON_ENCODABLE(GatewayResume);
  static constexpr auto codingFields() {
    return std::tuple{json::field("token", &GatewayResume::token),
                      json::field("session_id", &GatewayResume::session_id),
                      json::field("seq", &GatewayResume::seq)};
  }
  std::string debugDescription() const;
};

}  // namespace ambrell
