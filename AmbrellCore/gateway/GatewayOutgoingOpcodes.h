#pragma once

#include <string_view>

#include "AmbrellCore/coding/EnumCases.h"

namespace ambrell {

// The opcodes of frames the client sends. The wire values are not the positions of the cases.
enum class GatewayOutgoingOpcodes {
  heartbeat = 1,
  identify = 2,
  presenceUpdate = 3,
  voiceStateUpdate = 4,
  resume = 6,
  requestGuildMembers = 8,
  subscribeGuildEvents = 14,
};

constexpr auto jsonEnumCases(GatewayOutgoingOpcodes) {
  using O = GatewayOutgoingOpcodes;
  return json::IntCases<O, 7>{"GatewayOutgoingOpcodes",
                              {O::heartbeat, O::identify, O::presenceUpdate, O::voiceStateUpdate, O::resume,
                               O::requestGuildMembers, O::subscribeGuildEvents}};
}

// The case's own name ("subscribeGuildEvents"), for logging what is sent.
constexpr std::string_view caseName(GatewayOutgoingOpcodes opcode) {
  using O = GatewayOutgoingOpcodes;
  switch (opcode) {
    case O::heartbeat: return "heartbeat";
    case O::identify: return "identify";
    case O::presenceUpdate: return "presenceUpdate";
    case O::voiceStateUpdate: return "voiceStateUpdate";
    case O::resume: return "resume";
    case O::requestGuildMembers: return "requestGuildMembers";
    case O::subscribeGuildEvents: return "subscribeGuildEvents";
  }
  return {};
}

}  // namespace ambrell
