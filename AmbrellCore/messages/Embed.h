#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "AmbrellCore/coding/Codable.h"
#include "AmbrellCore/coding/Date.h"
#include "AmbrellCore/messages/EmbedAuthor.h"
#include "AmbrellCore/messages/EmbedField.h"
#include "AmbrellCore/messages/EmbedFooter.h"
#include "AmbrellCore/messages/EmbedMedia.h"
#include "AmbrellCore/messages/EmbedProvider.h"
#include "AmbrellCore/messages/EmbedType.h"

namespace ambrell {

// A rich block a message carries besides its text. Every field is optional.
struct Embed {
  std::optional<std::string> title;
  std::optional<EmbedType> type;
  std::optional<std::string> description;
  std::optional<std::string> url;
  std::optional<Date> timestamp;
  // Red in bits 16 to 23, green in 8 to 15, blue in 0 to 7; kept as received, out-of-range values too.
  std::optional<int64_t> color;
  std::optional<EmbedFooter> footer;
  std::optional<EmbedMedia> image;
  std::optional<EmbedMedia> thumbnail;
  std::optional<EmbedMedia> video;
  std::optional<EmbedProvider> provider;
  std::optional<EmbedAuthor> author;
  std::optional<std::vector<EmbedField>> fields;

  // The identity for lists: title, description and url (each empty when absent), then the colour in
  // decimal (0 when absent) and the time stamp in seconds since 1970 as the shortest decimal that reads
  // back as the same double, a whole number keeping ".0" (0.0 when absent), all run together.
  std::string id() const;

  AMBRELL_JSON_CODABLE(Embed);
  static constexpr auto codingFields() {
    return std::tuple{json::field("title", &Embed::title),
                      json::field("type", &Embed::type),
                      json::field("description", &Embed::description),
                      json::field("url", &Embed::url),
                      json::field("timestamp", &Embed::timestamp),
                      json::field("color", &Embed::color),
                      json::field("footer", &Embed::footer),
                      json::field("image", &Embed::image),
                      json::field("thumbnail", &Embed::thumbnail),
                      json::field("video", &Embed::video),
                      json::field("provider", &Embed::provider),
                      json::field("author", &Embed::author),
                      json::field("fields", &Embed::fields)};
  }
};

}  // namespace ambrell
