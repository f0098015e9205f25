#pragma once

#include <optional>
#include <string>
#include <tuple>

#include "AmbrellCore/coding/Codable.h"
#include "AmbrellCore/messages/MessageActivityType.h"

namespace ambrell {

// An activity invitation (join, spectate, listen, ask to join) and the party it concerns.
struct MessageActivity {
  MessageActivityType type{};
  std::optional<std::string> party_id;

  AMBRELL_JSON_CODABLE(MessageActivity);
  static constexpr auto codingFields() {
    return std::tuple{json::field("type", &MessageActivity::type), json::field("party_id", &MessageActivity::party_id)};
  }
};

}  // namespace ambrell
