#pragma once

#include <optional>
#include <tuple>

#include "AmbrellCore/coding/Codable.h"
#include "AmbrellCore/models/PresenceStatus.h"

namespace ambrell {

// A user's status on each kind of client; absent where the user has no such client online.
struct PresenceClientStatus {
  std::optional<PresenceStatus> desktop;
  std::optional<PresenceStatus> mobile;
  std::optional<PresenceStatus> web;

  bool operator==(const PresenceClientStatus&) const = default;

  AMBRELL_JSON_CODABLE(PresenceClientStatus);
  static constexpr auto codingFields() {
    return std::tuple{json::field("desktop", &PresenceClientStatus::desktop),
                      json::field("mobile", &PresenceClientStatus::mobile),
                      json::field("web", &PresenceClientStatus::web)};
  }
};

}  // namespace ambrell
