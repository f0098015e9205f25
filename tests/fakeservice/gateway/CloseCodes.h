#pragma once

namespace fakeservice {

// The service's own close codes of the gateway and the texts it sends with them.
struct GatewayClose {
  int code;
  const char* reason;
};

namespace gatewayClose {
inline constexpr GatewayClose unknownOpcode{4001, "Unknown opcode."};
inline constexpr GatewayClose decodeError{4002, "Error while decoding payload."};
inline constexpr GatewayClose notAuthenticated{4003, "Not authenticated."};
inline constexpr GatewayClose authenticationFailed{4004, "Authentication failed."};
inline constexpr GatewayClose alreadyAuthenticated{4005, "Already authenticated."};
inline constexpr GatewayClose invalidSeq{4007, "Invalid seq."};
inline constexpr GatewayClose invalidVersion{4012, "Invalid API version."};
}  // namespace gatewayClose

}  // namespace fakeservice
