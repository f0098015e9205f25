#pragma once

#include <optional>
#include <string>
#include <tuple>

#include "AmbrellCore/coding/Codable.h"

namespace ambrell {

// One named field of an embed.
struct EmbedField {
  std::string name;
  std::string value;
  std::optional<bool> inline_;

  // The name run together with the value. Two fields can share an id ("x"+"y" and "xy"+""), so lists
  // of fields are keyed by position where that matters.
  std::string id() const { return name + value; }

  AMBRELL_JSON_CODABLE(EmbedField);
  static constexpr auto codingFields() {
    return std::tuple{json::field("name", &EmbedField::name), json::field("value", &EmbedField::value),
                      json::field("inline", &EmbedField::inline_)};
  }
};

}  // namespace ambrell
