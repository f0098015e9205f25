#pragma once

#include <tuple>

#include "AmbrellCore/coding/Codable.h"

namespace ambrell {

// The keys a message and its edit form share, in declaration order, for a record `T` with members of
// those names. Which keys are required follows from each member's type: a plain member is required,
// a `std::optional` or `HeapOptional` one optional.
template <class T>
constexpr auto messageCodingFields() {
  return std::tuple{json::field("id", &T::id),
                    json::field("channel_id", &T::channel_id),
                    json::field("guild_id", &T::guild_id),
                    json::field("author", &T::author),
                    json::field("member", &T::member),
                    json::field("content", &T::content),
                    json::field("timestamp", &T::timestamp),
                    json::field("edited_timestamp", &T::edited_timestamp),
                    json::field("tts", &T::tts),
                    json::field("mention_everyone", &T::mention_everyone),
                    json::field("mentions", &T::mentions),
                    json::field("mention_roles", &T::mention_roles),
                    json::field("mention_channels", &T::mention_channels),
                    json::field("attachments", &T::attachments),
                    json::field("embeds", &T::embeds),
                    json::field("reactions", &T::reactions),
                    json::field("pinned", &T::pinned),
                    json::field("webhook_id", &T::webhook_id),
                    json::field("type", &T::type),
                    json::field("activity", &T::activity),
                    json::field("application", &T::application),
                    json::field("application_id", &T::application_id),
                    json::field("message_reference", &T::message_reference),
                    json::field("flags", &T::flags),
                    json::field("referenced_message", &T::referenced_message),
                    json::field("interaction", &T::interaction),
                    json::field("thread", &T::thread),
                    json::field("components", &T::components),
                    json::field("sticker_items", &T::sticker_items)};
}

}  // namespace ambrell
