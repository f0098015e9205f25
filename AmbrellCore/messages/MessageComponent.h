#pragma once

#include <tuple>

#include "AmbrellCore/coding/Codable.h"
#include "AmbrellCore/messages/MessageComponentTypes.h"

namespace ambrell {

// One interactive component of a message. Only its kind is kept: labels, custom ids and nested
// components are neither read nor written back.
struct MessageComponent {
  MessageComponentTypes type{};

  AMBRELL_JSON_CODABLE(MessageComponent);
  static constexpr auto codingFields() { return std::tuple{json::field("type", &MessageComponent::type)}; }
};

}  // namespace ambrell
