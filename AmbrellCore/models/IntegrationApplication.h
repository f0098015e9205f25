/*
 * Describes the application that an Integration holds in its optional `application`, with the JSON
 * key of each member. The icon and the bot user may be absent; the other members are plain strings
 * that start empty, and none is marked to take a default when its key is missing.
 */
#pragma once

#include <optional>
#include <string>
#include <tuple>

#include "AmbrellCore/coding/Codable.h"
#include "AmbrellCore/models/User.h"

namespace ambrell {

// The application an integration carries.
struct IntegrationApplication {
  std::string id;
  std::string name;
  std::optional<std::string> icon;
  std::string description;
  std::string summary;
  std::optional<User> bot;

  AMBRELL_JSON_CODABLE(IntegrationApplication);
  static constexpr auto codingFields() {
    return std::tuple{json::field("id", &IntegrationApplication::id),
                      json::field("name", &IntegrationApplication::name),
                      json::field("icon", &IntegrationApplication::icon),
                      json::field("description", &IntegrationApplication::description),
                      json::field("summary", &IntegrationApplication::summary),
                      json::field("bot", &IntegrationApplication::bot)};
  }
};

}  // namespace ambrell
