#pragma once

#include <optional>
#include <string>
#include <tuple>

#include "AmbrellCore/coding/Codable.h"

namespace ambrell {

// The secrets with which a game lets others join or watch an activity.
struct ActivitySecrets {
  std::optional<std::string> join;
  std::optional<std::string> spectate;
  std::optional<std::string> match;

  bool operator==(const ActivitySecrets&) const = default;

  AMBRELL_JSON_CODABLE(ActivitySecrets);
  static constexpr auto codingFields() {
    return std::tuple{json::field("join", &ActivitySecrets::join), json::field("spectate", &ActivitySecrets::spectate),
                      json::field("match", &ActivitySecrets::match)};
  }
};

}  // namespace ambrell
