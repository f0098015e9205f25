#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>

#include "AmbrellCore/coding/Codable.h"

namespace ambrell {

// An image, thumbnail or video of an embed, with its size in pixels.
struct EmbedMedia {
  std::string url;
  std::optional<std::string> proxy_url;
  std::optional<int64_t> height;
  std::optional<int64_t> width;

  AMBRELL_JSON_CODABLE(EmbedMedia);
  static constexpr auto codingFields() {
    return std::tuple{json::field("url", &EmbedMedia::url), json::field("proxy_url", &EmbedMedia::proxy_url),
                      json::field("height", &EmbedMedia::height), json::field("width", &EmbedMedia::width)};
  }
};

}  // namespace ambrell
