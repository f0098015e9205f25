#pragma once

#include <optional>
#include <string>
#include <tuple>

#include "AmbrellCore/coding/Codable.h"

namespace ambrell {

// The emoji of a custom status: a standard one by name, or a custom one by id.
struct ActivityEmoji {
  std::optional<std::string> name;
  std::optional<std::string> id;
  std::optional<bool> animated;

  bool operator==(const ActivityEmoji&) const = default;

  AMBRELL_JSON_CODABLE(ActivityEmoji);
  static constexpr auto codingFields() {
    return std::tuple{json::field("name", &ActivityEmoji::name), json::field("id", &ActivityEmoji::id),
                      json::field("animated", &ActivityEmoji::animated)};
  }
};

}  // namespace ambrell
