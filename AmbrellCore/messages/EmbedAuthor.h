/*
 * Holds the author of an embed and maps it to JSON; the name is the one member that is not
 * optional.
 */
#pragma once

#include <optional>
#include <string>
#include <tuple>

#include "AmbrellCore/coding/Codable.h"

namespace ambrell {

struct EmbedAuthor {
  std::string name;
  std::optional<std::string> url;
  std::optional<std::string> icon_url;
  std::optional<std::string> proxy_icon_url;

  AMBRELL_JSON_CODABLE(EmbedAuthor);
  // The keys are spelled out apart from the members, so renaming a member leaves the JSON
  // unchanged.
  static constexpr auto codingFields() {
    return std::tuple{json::field("name", &EmbedAuthor::name), json::field("url", &EmbedAuthor::url),
                      json::field("icon_url", &EmbedAuthor::icon_url),
                      json::field("proxy_icon_url", &EmbedAuthor::proxy_icon_url)};
  }
};

}  // namespace ambrell
