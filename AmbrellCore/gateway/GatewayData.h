#pragma once

#include "AmbrellCore/coding/Codable.h"

namespace ambrell {

// A record that can arrive as the "d" of a received gateway frame: all it needs is to read from JSON.
template <class T>
concept GatewayData = json::Decodable<T>;

// A record that can be sent as the "d" of a gateway frame: all it needs is to write JSON. Sending
// accepts nothing else.
template <class T>
concept OutgoingGatewayData = json::Encodable<T>;

}  // namespace ambrell
