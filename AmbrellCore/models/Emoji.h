#pragma once

#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "AmbrellCore/coding/Codable.h"
#include "AmbrellCore/coding/Snowflake.h"
#include "AmbrellCore/coding/HeapOptional.h"
#include "AmbrellCore/models/User.h"

namespace ambrell {

// A custom emoji with an id, or one that has only a name. Every field may be absent: {} is an emoji.
struct Emoji {
  PackedOptional<Snowflake> id;
  std::optional<std::string> name;
  // The ids of the roles that may use a role-restricted guild emoji.
  std::optional<std::vector<std::string>> roles;
  // Who added the emoji. Seldom present (READY's guild emojis carry none), and held inline a User would
  // be most of the size of every emoji the session caches.
  HeapOptional<User> user;
  std::optional<bool> require_colons;
  std::optional<bool> managed;
  std::optional<bool> animated;
  std::optional<bool> available;

  AMBRELL_JSON_CODABLE(Emoji);
  static constexpr auto codingFields() {
    return std::tuple{json::field("id", &Emoji::id),
                      json::field("name", &Emoji::name),
                      json::field("roles", &Emoji::roles),
                      json::field("user", &Emoji::user),
                      json::field("require_colons", &Emoji::require_colons),
                      json::field("managed", &Emoji::managed),
                      json::field("animated", &Emoji::animated),
                      json::field("available", &Emoji::available)};
  }
};

}  // namespace ambrell
