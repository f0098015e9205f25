#pragma once

#include "AmbrellCore/coding/EnumCases.h"

namespace ambrell {

// The kind of activity invitation a message carries. The service has no code 4.
enum class MessageActivityType { join = 1, spectate = 2, listen = 3, joinRequest = 5 };

constexpr auto jsonEnumCases(MessageActivityType) {
  using enum MessageActivityType;
  return json::IntCases<MessageActivityType, 4>{"MessageActivityType", {join, spectate, listen, joinRequest}};
}

}  // namespace ambrell
