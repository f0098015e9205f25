#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "AmbrellCore/coding/Codable.h"

namespace ambrell {

// A request for a guild's members, as the gateway describes it. The client reads it but never sends it.
struct GatewayGuildRequestMembers {
  std::string guild_id;
  std::optional<std::string> query;
  int64_t limit;
  std::optional<bool> presences;
  std::optional<std::vector<std::string>> user_ids;
  std::optional<std::string> nonce;

  AMBRELL_JSON_CODABLE(GatewayGuildRequestMembers);
  static constexpr auto codingFields() {
    using R = GatewayGuildRequestMembers;
    return std::tuple{json::field("guild_id", &R::guild_id), json::field("query", &R::query),
                      json::field("limit", &R::limit),       json::field("presences", &R::presences),
                      json::field("user_ids", &R::user_ids), json::field("nonce", &R::nonce)};
  }
};

}  // namespace ambrell
