#pragma once

#include <optional>
#include <string>
#include <tuple>

#include "AmbrellCore/coding/Codable.h"
#include "AmbrellCore/models/IntegrationAccount.h"
#include "AmbrellCore/models/PartialGuild.h"

namespace ambrell {

// An integration as a linked account lists it: the service's short form, which names the integration,
// its kind, the outside account and the guild it belongs to. `type` is the service's own text
// ("twitch", "youtube", "guild_subscription"…), kept as it came.
struct ConnectionIntegration {
  std::string id;
  std::string type;
  std::optional<IntegrationAccount> account;
  std::optional<PartialGuild> guild;

  // Logs an integration that a linked account leaves out because it cannot be read.
  static void reportUnreadable(const DecodingError& error);

  AMBRELL_JSON_CODABLE(ConnectionIntegration);
  static constexpr auto codingFields() {
    using I = ConnectionIntegration;
    return std::tuple{json::field("id", &I::id), json::field("type", &I::type), json::field("account", &I::account),
                      json::field("guild", &I::guild)};
  }
};

}  // namespace ambrell
