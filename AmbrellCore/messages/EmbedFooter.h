/*
 * Holds the footer of an embed and maps it to JSON; the text may be empty but, unlike the icon
 * links, not absent.
 */
#pragma once

#include <optional>
#include <string>
#include <tuple>

#include "AmbrellCore/coding/Codable.h"

namespace ambrell {

struct EmbedFooter {
  std::string text;
  std::optional<std::string> icon_url;
  std::optional<std::string> proxy_icon_url;

  AMBRELL_JSON_CODABLE(EmbedFooter);
  // A member left out of this table has no JSON key.
  static constexpr auto codingFields() {
    return std::tuple{json::field("text", &EmbedFooter::text), json::field("icon_url", &EmbedFooter::icon_url),
                      json::field("proxy_icon_url", &EmbedFooter::proxy_icon_url)};
  }
};

}  // namespace ambrell
