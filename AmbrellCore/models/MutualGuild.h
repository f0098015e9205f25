#pragma once

#include <optional>
#include <string>
#include <tuple>

#include "AmbrellCore/coding/Codable.h"

namespace ambrell {

// A guild that the signed-in account shares with the user of a profile, with that user's nickname there.
struct MutualGuild {
  std::string id;
  std::optional<std::string> nick;

  AMBRELL_JSON_CODABLE(MutualGuild);
  static constexpr auto codingFields() {
    return std::tuple{json::field("id", &MutualGuild::id), json::field("nick", &MutualGuild::nick)};
  }
};

}  // namespace ambrell
