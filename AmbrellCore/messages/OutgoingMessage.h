/*
 * Describes the JSON body of a message to send as a plain record: callers fill in members, and the
 * coding fields map each one to its key.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "AmbrellCore/coding/Codable.h"
#include "AmbrellCore/messages/AllowedMentions.h"
#include "AmbrellCore/messages/Embed.h"
#include "AmbrellCore/messages/MessageComponent.h"
#include "AmbrellCore/messages/MessageReference.h"

namespace ambrell {

// The body of a message to be sent. `embeds` and the older single `embed` are independent.
struct OutgoingMessage {
  // The one member that is not optional: a message made up only of embeds or stickers still has a
  // content, the empty string.
  std::string content;
  // Unset differs from false: only an unset value counts as absent.
  std::optional<bool> tts;
  std::optional<std::vector<Embed>> embeds;
  std::optional<Embed> embed;
  std::optional<AllowedMentions> allowed_mentions;
  std::optional<MessageReference> message_reference;
  std::optional<std::vector<MessageComponent>> components;
  std::optional<std::vector<std::string>> sticker_ids;
  // Bits from MessageFlags as a plain integer: suppressEmbeds (1 << 2) with ephemeral (1 << 6)
  // gives 4 + 64 = 68.
  std::optional<int64_t> flags;

  AMBRELL_JSON_CODABLE(OutgoingMessage);
  static constexpr auto codingFields() {
    return std::tuple{json::field("content", &OutgoingMessage::content),
                      json::field("tts", &OutgoingMessage::tts),
                      json::field("embeds", &OutgoingMessage::embeds),
                      json::field("embed", &OutgoingMessage::embed),
                      json::field("allowed_mentions", &OutgoingMessage::allowed_mentions),
                      json::field("message_reference", &OutgoingMessage::message_reference),
                      json::field("components", &OutgoingMessage::components),
                      json::field("sticker_ids", &OutgoingMessage::sticker_ids),
                      json::field("flags", &OutgoingMessage::flags)};
  }
};

}  // namespace ambrell
