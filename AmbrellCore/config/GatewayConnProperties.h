#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>

#include "AmbrellCore/coding/Codable.h"
#include "AmbrellCore/config/PropertiesOS.h"

namespace ambrell {

// The client's identity ("super-properties"), sent whole in IDENTIFY and, as Base64 of its compact
// JSON, with every REST request. Absent fields are left out; the key order is the field order.
struct GatewayConnProperties {
  PropertiesOS os = PropertiesOS::linux_;
  std::string browser;
  std::optional<std::string> device;
  std::optional<std::string> release_channel;
  std::optional<std::string> client_version;
  std::optional<std::string> os_version;
  std::optional<std::string> os_arch;
  std::optional<std::string> system_locale;
  std::optional<int64_t> client_build_number;

  AMBRELL_JSON_CODABLE(GatewayConnProperties);
  static constexpr auto codingFields() {
    using P = GatewayConnProperties;
    return std::tuple{json::field("os", &P::os),
                      json::field("browser", &P::browser),
                      json::field("device", &P::device),
                      json::field("release_channel", &P::release_channel),
                      json::field("client_version", &P::client_version),
                      json::field("os_version", &P::os_version),
                      json::field("os_arch", &P::os_arch),
                      json::field("system_locale", &P::system_locale),
                      json::field("client_build_number", &P::client_build_number)};
  }
  bool operator==(const GatewayConnProperties&) const = default;
};

}  // namespace ambrell
