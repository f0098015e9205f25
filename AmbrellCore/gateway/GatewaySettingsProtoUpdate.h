#pragma once

#include <tuple>

#include "AmbrellCore/coding/Codable.h"
#include "AmbrellCore/gateway/GatewaySettingsProto.h"

namespace ambrell {

// The payload of USER_SETTINGS_PROTO_UPDATE: a new state of one settings message, whole or in part.
struct GatewaySettingsProtoUpdate {
  GatewaySettingsProto settings;
  bool partial;

  AMBRELL_JSON_CODABLE(GatewaySettingsProtoUpdate);
  static constexpr auto codingFields() {
    return std::tuple{json::field("settings", &GatewaySettingsProtoUpdate::settings),
                      json::field("partial", &GatewaySettingsProtoUpdate::partial)};
  }
};

}  // namespace ambrell
