#pragma once

#include <cstdint>
#include <tuple>

#include "AmbrellCore/coding/Codable.h"
#include "AmbrellCore/models/Emoji.h"

namespace ambrell {

// How many users reacted to a message with one emoji, and whether the signed-in user is among them.
struct Reaction {
  int64_t count = 0;
  bool me = false;
  Emoji emoji;

  AMBRELL_JSON_CODABLE(Reaction);
  static constexpr auto codingFields() {
    return std::tuple{json::field("count", &Reaction::count), json::field("me", &Reaction::me),
                      json::field("emoji", &Reaction::emoji)};
  }
};

}  // namespace ambrell
