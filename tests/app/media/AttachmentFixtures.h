/*
 * Builds attachments and row items for tests from a few values, with fixed defaults for the rest.
 */
#pragma once

#include <optional>
#include <string>

#include "AmbrellCore/messages/Attachment.h"
#include "app/media/AttachmentItem.h"

namespace tarnwick::test {

// An attachment as the service sends one: `url` and `proxy_url` under the given base.
inline ambrell::Attachment attachment(const std::string& id, const std::string& filename, std::optional<std::string> contentType,
                                      std::optional<int64_t> width = std::nullopt, std::optional<int64_t> height = std::nullopt,
                                      const std::string& base = "https://cdn.test/", int64_t size = 1234) {
  ambrell::Attachment a;
  a.id = id;
  a.filename = filename;
  a.content_type = std::move(contentType);
  a.size = size;
  // The base is joined as it is and has to bring its own final slash. The proxy address adds
  // ?ex=1, which lets a test see which of the two was used.
  a.url = base + "attachments/1/" + id + "/" + filename;
  a.proxy_url = base + "attachments/1/" + id + "/" + filename + "?ex=1";
  a.width = width;
  a.height = height;
  return a;
}

inline AttachmentItem item(ambrell::Attachment attachment) { return AttachmentItem{std::move(attachment)}; }

}  // namespace tarnwick::test
