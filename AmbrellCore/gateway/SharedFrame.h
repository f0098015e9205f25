#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <tuple>

#include "AmbrellCore/gateway/GatewayIncoming.h"

namespace ambrell {

// A frame as the socket handles it: its opcode and sequence number, and its data shared as the socket's
// dispatch hands it on, so that it is never copied or moved again once read, whichever thread read it.
struct SharedFrame {
  GatewayIncomingOpcodes opcode;
  std::optional<int64_t> seq;
  // Never null.
  std::shared_ptr<const std::tuple<GatewayIncoming::Data>> data;

  static SharedFrame of(GatewayIncoming frame) {
    return SharedFrame{frame.opcode, frame.seq,
                       std::make_shared<const std::tuple<GatewayIncoming::Data>>(std::move(frame.data))};
  }
};

}  // namespace ambrell
