#pragma once

#include <cstdint>
#include <optional>

#include "AmbrellCore/coding/Codable.h"

namespace ambrell {

// The HEARTBEAT payload: the last sequence number as a bare JSON value, null before any was received.
struct GatewayHeartbeat {
  std::optional<int64_t> seq;

  boost::json::value toJSON() const;
};

}  // namespace ambrell
