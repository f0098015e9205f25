#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>

#include "AmbrellCore/coding/Codable.h"
#include "AmbrellCore/coding/EnumCases.h"
#include "AmbrellCore/coding/OpenEnum.h"

namespace ambrell {

enum class AppCommandTypeCase { slash = 1, user = 2, message = 3, unknown = -1 };

constexpr auto jsonEnumCases(AppCommandTypeCase) {
  using enum AppCommandTypeCase;
  return json::IntCases<AppCommandTypeCase, 3>{"CommandType", {slash, user, message}};
}

// One command an application registered with the service.
struct AppCommand {
  // The command's kind. Read by its own rule: null is `slash`; a code this client does not name (the
  // service has more kinds than these) is `unknown`, keeps its code and is written back as it came.
  struct CommandType : OpenEnum<CommandType, AppCommandTypeCase> {
    using OpenEnum::OpenEnum;
    using enum AppCommandTypeCase;
    static CommandType fromJSON(const JSONValue& value);
  };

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

}  // namespace ambrell
