#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>

#include "AmbrellCore/coding/Codable.h"

namespace ambrell {

// One command an application registered with the service.
struct AppCommand {
  // Read by its own rule: null is `slash`; an unlisted integer fails with an error of its own.
  enum class CommandType { slash = 1, user = 2, message = 3 };

  std::string id;
  CommandType type = CommandType::slash;
  std::string application_id;
  std::optional<std::string> guild_id;
  std::string name;
  std::string description;

  // The case with that code, if there is one.
  static std::optional<CommandType> commandType(int64_t raw);

  AMBRELL_JSON_CODABLE(AppCommand);
  static constexpr auto codingFields() {
    return std::tuple{json::field("id", &AppCommand::id),
                      json::field("type", &AppCommand::type),
                      json::field("application_id", &AppCommand::application_id),
                      json::field("guild_id", &AppCommand::guild_id),
                      json::field("name", &AppCommand::name),
                      json::field("description", &AppCommand::description)};
  }
};

namespace json {
template <>
struct Codec<AppCommand::CommandType> {
  static AppCommand::CommandType decode(const JSONValue& value);
  static boost::json::value encode(AppCommand::CommandType type);
};
}  // namespace json

}  // namespace ambrell
