#pragma once

#include <optional>
#include <string>
#include <tuple>

#include "AmbrellCore/coding/Codable.h"

namespace ambrell {

// The site that provided an embed's content.
struct EmbedProvider {
  std::optional<std::string> name;
  std::optional<std::string> url;

  AMBRELL_JSON_CODABLE(EmbedProvider);
  static constexpr auto codingFields() {
    return std::tuple{json::field("name", &EmbedProvider::name), json::field("url", &EmbedProvider::url)};
  }
};

}  // namespace ambrell
