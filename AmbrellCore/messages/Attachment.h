#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>

#include "AmbrellCore/coding/Codable.h"

namespace ambrell {

// One file attached to a received message. `url`, `proxy_url` and `filename` come from the service as
// they are: whoever fetches or saves the file checks them.
struct Attachment {
  std::string id;
  std::string filename;
  std::optional<std::string> description;
  std::optional<std::string> content_type;
  int64_t size = 0;
  std::string url;
  std::string proxy_url;
  std::optional<int64_t> height;
  std::optional<int64_t> width;
  std::optional<bool> ephemeral;

  // Attachments are the same when their ids are; no other field takes part.
  bool operator==(const Attachment& other) const;

  AMBRELL_JSON_CODABLE(Attachment);
  static constexpr auto codingFields() {
    return std::tuple{json::field("id", &Attachment::id),
                      json::field("filename", &Attachment::filename),
                      json::field("description", &Attachment::description),
                      json::field("content_type", &Attachment::content_type),
                      json::field("size", &Attachment::size),
                      json::field("url", &Attachment::url),
                      json::field("proxy_url", &Attachment::proxy_url),
                      json::field("height", &Attachment::height),
                      json::field("width", &Attachment::width),
                      json::field("ephemeral", &Attachment::ephemeral)};
  }
};

}  // namespace ambrell
