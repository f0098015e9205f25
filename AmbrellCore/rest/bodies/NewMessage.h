#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "AmbrellCore/coding/Codable.h"
#include "AmbrellCore/messages/AllowedMentions.h"
#include "AmbrellCore/messages/Embed.h"
#include "AmbrellCore/messages/MessageReference.h"
#include "AmbrellCore/rest/bodies/Component.h"
#include "AmbrellCore/rest/bodies/NewAttachment.h"

namespace ambrell {

// A message to post (written only). Absent fields are left out, never written as null. With files,
// `attachments` has one entry per file, whose id is the file's position among the request's files.
struct NewMessage {
  std::optional<std::string> content;
  std::optional<bool> tts;
  std::optional<std::vector<Embed>> embeds;
  std::optional<AllowedMentions> allowed_mentions;
  std::optional<MessageReference> message_reference;
  std::optional<std::vector<Component>> components;
  std::optional<std::vector<std::string>> sticker_ids;
  std::optional<std::vector<NewAttachment>> attachments;
  std::optional<int64_t> flags;

  // Written in this order, "components" last.
  AMBRELL_JSON_ENCODABLE(NewMessage);
  static constexpr auto codingFields() {
    return std::tuple{json::field("content", &NewMessage::content),
                      json::field("tts", &NewMessage::tts),
                      json::field("embeds", &NewMessage::embeds),
                      json::field("allowed_mentions", &NewMessage::allowed_mentions),
                      json::field("message_reference", &NewMessage::message_reference),
                      json::field("sticker_ids", &NewMessage::sticker_ids),
                      json::field("attachments", &NewMessage::attachments),
                      json::field("flags", &NewMessage::flags),
                      json::field("components", &NewMessage::components)};
  }
};

}  // namespace ambrell
