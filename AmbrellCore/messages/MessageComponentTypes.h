#pragma once

#include "AmbrellCore/coding/EnumCases.h"

namespace ambrell {

// The kind of a message component, also reported by a component interaction.
enum class MessageComponentTypes { actionRow = 1, button = 2, selectMenu = 3, textInput = 4 };

constexpr auto jsonEnumCases(MessageComponentTypes) {
  using enum MessageComponentTypes;
  return json::IntCases<MessageComponentTypes, 4>{"MessageComponentTypes", {actionRow, button, selectMenu, textInput}};
}

}  // namespace ambrell
