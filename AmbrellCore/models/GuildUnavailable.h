#pragma once

#include <optional>
#include <string>
#include <tuple>

#include "AmbrellCore/coding/Codable.h"

namespace ambrell {

// A guild that is gone: left or removed, or (with `unavailable`) out of reach for a while.
struct GuildUnavailable {
  std::string id;
  std::optional<bool> unavailable;

  AMBRELL_JSON_CODABLE(GuildUnavailable);
  static constexpr auto codingFields() {
    return std::tuple{json::field("id", &GuildUnavailable::id),
                      json::field("unavailable", &GuildUnavailable::unavailable)};
  }
};

}  // namespace ambrell
