#pragma once

#include <cstdint>
#include <string>
#include <tuple>

#include "AmbrellCore/coding/Codable.h"

namespace ambrell {

// One settings message as the gateway carries it: its kind (1 is the user-settings message) and its
// serialised form as Base64 text, handed on undecoded.
struct GatewaySettingsProto {
  int64_t type;
  std::string proto;

  AMBRELL_JSON_CODABLE(GatewaySettingsProto);
  static constexpr auto codingFields() {
    return std::tuple{json::field("type", &GatewaySettingsProto::type),
                      json::field("proto", &GatewaySettingsProto::proto)};
  }
};

}  // namespace ambrell
