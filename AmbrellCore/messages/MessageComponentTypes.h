#pragma once

#include "AmbrellCore/coding/EnumCases.h"
#include "AmbrellCore/coding/OpenEnum.h"

namespace ambrell {

// The kinds of message component this client names.
enum class MessageComponentTypesCase { actionRow = 1, button = 2, selectMenu = 3, textInput = 4, unknown = -1 };

constexpr auto jsonEnumCases(MessageComponentTypesCase) {
  using enum MessageComponentTypesCase;
  return json::IntCases<MessageComponentTypesCase, 4>{"MessageComponentTypes",
                                                      {actionRow, button, selectMenu, textInput}};
}

// The kind of a message component, also reported by a component interaction. The service keeps adding
// kinds (containers, sections, text displays…): a code this client does not name is `unknown`, keeps
// its code and is written back as it came.
struct MessageComponentTypes : OpenEnum<MessageComponentTypes, MessageComponentTypesCase> {
  using OpenEnum::OpenEnum;
  using enum MessageComponentTypesCase;
};

}  // namespace ambrell
