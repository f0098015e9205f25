#pragma once

#include <cstdint>
#include <deque>
#include <string>

#include <boost/json/value.hpp>

namespace fakeservice {

class GatewayConnection;

// One identified session. It outlives its connection, so a client can resume it: every dispatch
// is numbered and kept (the latest `replayLimit`) for replay.
struct GatewaySession {
  struct Dispatch {
    int64_t seq;
    std::string event;
    boost::json::value data;
  };
  static constexpr std::size_t replayLimit = 1000;

  std::string id;
  std::string token;
  bool bot = false;
  int64_t seq = 0;
  std::deque<Dispatch> log;
  GatewayConnection* connection = nullptr;  // none while the client is away
  bool valid = true;                        // false once invalidated: resuming it fails
};

}  // namespace fakeservice
