/*
 * Groups the optional images and texts of an activity, so an object with none of these keys still
 * reads, and compares them by value.
 */
#pragma once

#include <optional>
#include <string>
#include <tuple>

#include "AmbrellCore/coding/Codable.h"

namespace ambrell {

// The images of an activity and their hover texts.
struct ActivityAssets {
  std::optional<std::string> large_image;
  std::optional<std::string> large_text;
  std::optional<std::string> small_image;
  std::optional<std::string> small_text;

  // Compares all four members; an absent text differs from a present empty one.
  bool operator==(const ActivityAssets&) const = default;

  AMBRELL_JSON_CODABLE(ActivityAssets);
  static constexpr auto codingFields() {
    return std::tuple{json::field("large_image", &ActivityAssets::large_image),
                      json::field("large_text", &ActivityAssets::large_text),
                      json::field("small_image", &ActivityAssets::small_image),
                      json::field("small_text", &ActivityAssets::small_text)};
  }
};

}  // namespace ambrell
