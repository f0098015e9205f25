/*
 * Numbers the kinds of command option and lists them for the JSON coding.
 */
#pragma once

#include "AmbrellCore/coding/EnumCases.h"

namespace ambrell {

// The type of an application-command option.
enum class CommandOptionType {
  // The values are the codes used in JSON, so existing ones must not shift.
  subCommand = 1,
  subCommandGroup = 2,
  string = 3,
  integer = 4,
  boolean = 5,
  user = 6,
  channel = 7,
  role = 8,
  mentionable = 9,
  number = 10,
  attachment = 11,
};

constexpr auto jsonEnumCases(CommandOptionType) {
  using enum CommandOptionType;
  // A new case must be listed here too, with the count raised.
  return json::IntCases<CommandOptionType, 11>{
      "CommandOptionType",
      {subCommand, subCommandGroup, string, integer, boolean, user, channel, role, mentionable, number, attachment}};
}

}  // namespace ambrell
