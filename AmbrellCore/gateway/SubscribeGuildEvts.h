#pragma once

#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "AmbrellCore/coding/Codable.h"

namespace ambrell {

// Asks the gateway for a guild's typing, activity and thread events and for the given members' updates.
struct SubscribeGuildEvts {
  std::string guild_id;
  std::optional<bool> typing;
  std::optional<bool> activities;
  std::optional<bool> threads;
  std::optional<std::vector<std::string>> members;

  AMBRELL_JSON_CODABLE(SubscribeGuildEvts);
  static constexpr auto codingFields() {
    using S = SubscribeGuildEvts;
    return std::tuple{json::field("guild_id", &S::guild_id), json::field("typing", &S::typing),
                      json::field("activities", &S::activities), json::field("threads", &S::threads),
                      json::field("members", &S::members)};
  }
};

}  // namespace ambrell
