/*
 * Defines the record of an application together with the table that ties its members to JSON keys,
 * from which the coding reads and writes it. Only the id, name and description are plain values;
 * the rest are optional, so an absent value stays distinct from an empty or false one.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "AmbrellCore/coding/Codable.h"
#include "AmbrellCore/messages/Team.h"
#include "AmbrellCore/models/User.h"

namespace ambrell {

// An application (a bot or another program registered with the service) as a message carries it. The
// service's small form of it (id, name, icon, description, cover image, type, bot) reads too.
struct Application {
  std::string id;
  std::string name;
  std::optional<std::string> icon;
  std::string description;
  std::optional<std::vector<std::string>> rpc_origins;
  // Has three states: nullopt means that nothing was stated, which is not the same as false.
  std::optional<bool> bot_public;
  std::optional<bool> bot_require_code_grant;
  std::optional<std::string> terms_of_service_url;
  std::optional<std::string> privacy_policy_url;
  // Held by value, as is the team, so both types must be complete here and a forward declaration
  // would not do.
  std::optional<User> owner;
  std::optional<std::string> summary;
  // The service's public key for verifying the application's requests; not a secret.
  std::optional<std::string> verify_key;
  std::optional<Team> team;
  std::optional<std::string> guild_id;
  std::optional<std::string> primary_sku_id;
  std::optional<std::string> slug;
  std::optional<std::string> cover_image;
  // Kept as one number and not split into single flags; check that it is present before testing
  // bits.
  std::optional<int64_t> flags;

  AMBRELL_JSON_CODABLE(Application);
  // A tuple, because the members differ in type. A new member needs an entry here as well, or the
  // table gives it no JSON key. Keys without an entry, such as "type" and "bot" of the small form,
  // have no member to go to.
  static constexpr auto codingFields() {
    return std::tuple{json::field("id", &Application::id),
                      json::field("name", &Application::name),
                      json::field("icon", &Application::icon),
                      json::field("description", &Application::description),
                      json::field("rpc_origins", &Application::rpc_origins),
                      json::field("bot_public", &Application::bot_public),
                      json::field("bot_require_code_grant", &Application::bot_require_code_grant),
                      json::field("terms_of_service_url", &Application::terms_of_service_url),
                      json::field("privacy_policy_url", &Application::privacy_policy_url),
                      json::field("owner", &Application::owner),
                      json::field("summary", &Application::summary),
                      json::field("verify_key", &Application::verify_key),
                      json::field("team", &Application::team),
                      json::field("guild_id", &Application::guild_id),
                      json::field("primary_sku_id", &Application::primary_sku_id),
                      json::field("slug", &Application::slug),
                      json::field("cover_image", &Application::cover_image),
                      json::field("flags", &Application::flags)};
  }
};

}  // namespace ambrell
