#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "AmbrellCore/coding/Codable.h"
#include "AmbrellCore/models/ConnectionIntegration.h"

namespace ambrell {

// An account at another service that a user linked to theirs. `type` names that service as the
// service's own text ("github", "spotify"…).
struct Connection {
  std::string id;
  std::string type;
  std::string name;
  std::optional<bool> verified;
  std::optional<bool> revoked;
  std::optional<int64_t> visibility;
  std::optional<bool> friend_sync;
  std::optional<bool> show_activity;
  std::optional<bool> two_way_link;
  // An integration that cannot be read is left out alone; the connection and its profile still read.
  std::optional<std::vector<ConnectionIntegration>> integrations;

  AMBRELL_JSON_CODABLE(Connection);
  static constexpr auto codingFields() {
    return std::tuple{json::field("id", &Connection::id),
                      json::field("type", &Connection::type),
                      json::field("name", &Connection::name),
                      json::field("verified", &Connection::verified),
                      json::field("revoked", &Connection::revoked),
                      json::field("visibility", &Connection::visibility),
                      json::field("friend_sync", &Connection::friend_sync),
                      json::field("show_activity", &Connection::show_activity),
                      json::field("two_way_link", &Connection::two_way_link),
                      json::field("integrations", &Connection::integrations,
                                  json::skipUnreadable(&ConnectionIntegration::reportUnreadable))};
  }
};

}  // namespace ambrell
