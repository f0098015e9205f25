#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include <boost/json/value.hpp>

namespace fakeservice {

// One message the client sent on the gateway, as received and decoded.
struct ClientFrame {
  std::size_t connection = 0;  // position in GatewayServer::connections()
  bool binary = false;
  std::string text;            // the message as received
  bool decoded = false;        // a JSON object with an integer "op"
  int op = -1;
  boost::json::value d;        // null when absent
  std::optional<int64_t> s;
};

}  // namespace fakeservice
