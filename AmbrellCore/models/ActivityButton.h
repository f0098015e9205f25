#pragma once

#include <string>
#include <tuple>

#include "AmbrellCore/coding/Codable.h"

namespace ambrell {

// A button of an activity as the client sends it; the service hands others only the labels.
struct ActivityButton {
  std::string label;
  std::string url;

  bool operator==(const ActivityButton&) const = default;

  AMBRELL_JSON_CODABLE(ActivityButton);
  static constexpr auto codingFields() {
    return std::tuple{json::field("label", &ActivityButton::label), json::field("url", &ActivityButton::url)};
  }
};

}  // namespace ambrell
