#pragma once

#include <chrono>
#include <cstdint>
#include <optional>

namespace fakeservice {

// How the gateway behaves; read at the moment each behaviour applies, so a test may change it
// between steps.
struct GatewayScript {
  // When HELLO follows the handshake; none: only when a test calls GatewayConnection::sendHello.
  std::optional<std::chrono::milliseconds> helloDelay = std::chrono::milliseconds(0);
  // The interval HELLO announces, in milliseconds; any value, so bad ones can be offered too.
  int64_t heartbeatInterval = 41250;

  enum class Ack { answer, drop, delay };
  Ack ack = Ack::answer;
  std::chrono::milliseconds ackDelay{0};

  // How messages go out on a connection that asked for zlib-stream: each whole in one binary
  // message, each compressed message split over `splitPieces` binary messages, or as plain text
  // messages that bypass the stream.
  enum class Frames { whole, split, text };
  Frames frames = Frames::whole;
  int splitPieces = 3;

  // The API versions the gateway accepts; others are closed with 4012.
  int lowestVersion = 9;
  int highestVersion = 10;
};

}  // namespace fakeservice
