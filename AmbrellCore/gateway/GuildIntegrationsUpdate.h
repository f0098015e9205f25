#pragma once

#include <string>
#include <tuple>

#include "AmbrellCore/coding/Codable.h"

namespace ambrell {

// The payload of GUILD_INTEGRATIONS_UPDATE. Offered to users of the library; received frames of that
// event are not decoded into it.
struct GuildIntegrationsUpdate {
  std::string guild_id;

  AMBRELL_JSON_CODABLE(GuildIntegrationsUpdate);
  static constexpr auto codingFields() { return std::tuple{json::field("guild_id", &GuildIntegrationsUpdate::guild_id)}; }
};

}  // namespace ambrell
