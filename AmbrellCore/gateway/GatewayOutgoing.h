#pragma once

#include <cstdint>
#include <optional>
#include <utility>

#include <boost/json/object.hpp>
#include <boost/json/value.hpp>

#include "AmbrellCore/coding/Coding.h"
#include "AmbrellCore/gateway/GatewayData.h"
#include "AmbrellCore/gateway/GatewayOutgoingOpcodes.h"

namespace ambrell {

// One frame the client sends: "op", then "d" and "s" only when present. Sent frames never carry "t".
template <OutgoingGatewayData Payload>
struct GatewayOutgoing {
  GatewayOutgoingOpcodes opcode;
  std::optional<Payload> data;
  std::optional<int64_t> seq;

  GatewayOutgoing(GatewayOutgoingOpcodes opcode, std::optional<Payload> data, std::optional<int64_t> seq)
      : opcode(opcode), data(std::move(data)), seq(seq) {}

  boost::json::value toJSON() const {
    boost::json::object frame;
    frame.emplace("op", json::encode(opcode));
    if (data) frame.emplace("d", json::encode(*data));
    if (seq) frame.emplace("s", *seq);
    return frame;
  }
};

}  // namespace ambrell
