#pragma once

#include <array>
#include <cstdint>
#include <optional>

namespace ambrell {

// The service's close codes of a gateway connection. Offered to users of the library; it has no JSON
// form. The misspellings are the names callers know these cases by.
enum class GatewayCloseCode : int64_t {
  unknown = 4000,
  unknownOpcode = 4001,
  decodeErr = 4002,
  notAuthenthicated = 4003,
  authenthicationFail = 4004,
  alreadyAuthenthicated = 4005,
  invalidSeq = 4007,
  rateLimited = 4008,
  timedOut = 4009,
  invalidVersion = 4012,
  invalidIntent = 4013,
  disallowedIntent = 4014,
};

// The case with this code, or nothing for a code the enumeration does not list (4006, 4010, 4011…).
constexpr std::optional<GatewayCloseCode> gatewayCloseCode(int64_t raw) {
  using C = GatewayCloseCode;
  constexpr std::array cases{C::unknown,      C::unknownOpcode, C::decodeErr,      C::notAuthenthicated,
                             C::authenthicationFail, C::alreadyAuthenthicated, C::invalidSeq, C::rateLimited,
                             C::timedOut,     C::invalidVersion, C::invalidIntent, C::disallowedIntent};
  for (C candidate : cases) {
    if (static_cast<int64_t>(candidate) == raw) return candidate;
  }
  return std::nullopt;
}

}  // namespace ambrell
