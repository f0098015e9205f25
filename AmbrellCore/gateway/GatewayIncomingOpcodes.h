#pragma once

#include "AmbrellCore/coding/EnumCases.h"

namespace ambrell {

// The opcodes of frames the gateway sends to the client.
enum class GatewayIncomingOpcodes {
  dispatchEvent = 0,
  heartbeat = 1,
  reconnect = 7,
  invalidSession = 9,
  hello = 10,
  heartbeatAck = 11,
};

constexpr auto jsonEnumCases(GatewayIncomingOpcodes) {
  using O = GatewayIncomingOpcodes;
  return json::IntCases<O, 6>{"GatewayIncomingOpcodes",
                              {O::dispatchEvent, O::heartbeat, O::reconnect, O::invalidSession, O::hello,
                               O::heartbeatAck}};
}

}  // namespace ambrell
