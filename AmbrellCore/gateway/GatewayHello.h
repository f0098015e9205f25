#pragma once

#include <cstdint>
#include <tuple>

#include "AmbrellCore/coding/Codable.h"

namespace ambrell {

// The payload of the first frame of a connection.
struct GatewayHello {
  int64_t heartbeat_interval;  // milliseconds

  AMBRELL_JSON_CODABLE(GatewayHello);
  static constexpr auto codingFields() {
    return std::tuple{json::field("heartbeat_interval", &GatewayHello::heartbeat_interval)};
  }
};

}  // namespace ambrell
