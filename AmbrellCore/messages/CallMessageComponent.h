#pragma once

#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "AmbrellCore/coding/Codable.h"
#include "AmbrellCore/coding/Date.h"

namespace ambrell {

// The call data of a call message: who took part, and when the call ended (absent while it goes on).
struct CallMessageComponent {
  std::vector<std::string> participants;
  std::optional<Date> ended_timestamp;

  AMBRELL_JSON_CODABLE(CallMessageComponent);
  static constexpr auto codingFields() {
    return std::tuple{json::field("participants", &CallMessageComponent::participants),
                      json::field("ended_timestamp", &CallMessageComponent::ended_timestamp)};
  }
};

}  // namespace ambrell
