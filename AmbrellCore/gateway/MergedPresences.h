#pragma once

#include <tuple>
#include <vector>

#include "AmbrellCore/coding/Codable.h"
#include "AmbrellCore/models/Presence.h"

namespace ambrell {

// The presences of READY_SUPPLEMENTAL: one list per guild (the lists name no guild) and the friends'.
struct MergedPresences {
  std::vector<std::vector<Presence>> guilds;
  std::vector<Presence> friends;

  AMBRELL_JSON_CODABLE(MergedPresences);
  static constexpr auto codingFields() {
    return std::tuple{json::field("guilds", &MergedPresences::guilds),
                      json::field("friends", &MergedPresences::friends)};
  }
};

}  // namespace ambrell
