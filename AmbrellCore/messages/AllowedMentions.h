#pragma once

#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "AmbrellCore/coding/Codable.h"
#include "AmbrellCore/messages/AllowedMentionTypes.h"

namespace ambrell {

// The mention policy of a message the client sends. Values are kept as given: no repeats are removed
// and nothing is filled in.
struct AllowedMentions {
  std::optional<std::vector<AllowedMentionTypes>> parse;
  std::optional<std::vector<std::string>> roles;
  std::optional<std::vector<std::string>> users;
  std::optional<bool> replied_user;

  AMBRELL_JSON_CODABLE(AllowedMentions);
  static constexpr auto codingFields() {
    return std::tuple{json::field("parse", &AllowedMentions::parse), json::field("roles", &AllowedMentions::roles),
                      json::field("users", &AllowedMentions::users),
                      json::field("replied_user", &AllowedMentions::replied_user)};
  }
};

}  // namespace ambrell
