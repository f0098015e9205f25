#pragma once

#include <string>
#include <tuple>

#include "AmbrellCore/coding/Codable.h"
#include "AmbrellCore/messages/MessageComponentTypes.h"

namespace ambrell {

// The component that a component interaction reports as used.
struct MessageComponentData {
  std::string custom_id;
  MessageComponentTypes component_type{};

  AMBRELL_JSON_CODABLE(MessageComponentData);
  static constexpr auto codingFields() {
    return std::tuple{json::field("custom_id", &MessageComponentData::custom_id),
                      json::field("component_type", &MessageComponentData::component_type)};
  }
};

}  // namespace ambrell
