#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "AmbrellCore/coding/Codable.h"
#include "AmbrellCore/config/GatewayConnProperties.h"
#include "AmbrellCore/config/Intents.h"
#include "AmbrellCore/gateway/ClientState.h"
#include "AmbrellCore/gateway/GatewayPresenceUpdate.h"
#include "AmbrellCore/util/Secret.h"

namespace ambrell {

// The IDENTIFY payload: the token and the client's identity, then whatever of the rest is set. A user
// account sends its client state and capabilities, a bot its intents (a bare number).
struct GatewayIdentify {
  Secret token;
  GatewayConnProperties properties;
  std::optional<bool> compress;
  std::optional<int64_t> large_threshold;
  std::optional<std::vector<int64_t>> shard;
  std::optional<GatewayPresenceUpdate> presence;
  std::optional<ClientState> client_state;
  std::optional<int64_t> capabilities;
  std::optional<Intents> intents;

  AMBRELL_JSON_ENCODABLE(GatewayIdentify);
  static constexpr auto codingFields() {
    using I = GatewayIdentify;
    return std::tuple{json::field("token", &I::token),
                      json::field("properties", &I::properties),
                      json::field("compress", &I::compress),
                      json::field("large_threshold", &I::large_threshold),
                      json::field("shard", &I::shard),
                      json::field("presence", &I::presence),
                      json::field("client_state", &I::client_state),
                      json::field("capabilities", &I::capabilities),
                      json::field("intents", &I::intents)};
  }
  std::string debugDescription() const;
};

}  // namespace ambrell
