#include "AmbrellCore/messages/Message.h"
#include "AmbrellCore/messages/PartialMessage.h"

namespace ambrell {

namespace {

template <class T>
T editedOr(const std::optional<T>& edited, const T& stored) {
  return edited ? *edited : stored;
}

template <class T>
std::optional<T> editedOr(const std::optional<T>& edited, const std::optional<T>& stored) {
  return edited ? edited : stored;
}

template <class T>
HeapOptional<T> editedOr(const std::optional<T>& edited, const HeapOptional<T>& stored) {
  return edited ? HeapOptional<T>(*edited) : stored;
}

}  // namespace

// A field the edit carries (a present empty list, false or zero included) replaces the stored one; a
// field it does not carry keeps the stored value. The ids, the time stamp, the webhook, the type and the
// message reference always stay the stored message's, and so does the call data, which an edit never
// carries.
std::shared_ptr<Message> Message::mergingWithPartialMsg(const PartialMessage& partial) const {
  const Fields& stored = fields_;
  auto merged = std::make_shared<Message>(Fields{
      .id = stored.id,
      .channel_id = stored.channel_id,
      .guild_id = stored.guild_id,
      .author = editedOr(partial.author, stored.author),
      .member = editedOr(partial.member, stored.member),
      .content = editedOr(partial.content, stored.content),
      .timestamp = stored.timestamp,
      .edited_timestamp = editedOr(partial.edited_timestamp, stored.edited_timestamp),
      .tts = editedOr(partial.tts, stored.tts),
      .mention_everyone = editedOr(partial.mention_everyone, stored.mention_everyone),
      .mentions = editedOr(partial.mentions, stored.mentions),
      .mention_roles = editedOr(partial.mention_roles, stored.mention_roles),
      .mention_channels = editedOr(partial.mention_channels, stored.mention_channels),
      .attachments = editedOr(partial.attachments, stored.attachments),
      .embeds = editedOr(partial.embeds, stored.embeds),
      .reactions = editedOr(partial.reactions, stored.reactions),
      .pinned = editedOr(partial.pinned, stored.pinned),
      .webhook_id = stored.webhook_id,
      .type = stored.type,
      .activity = editedOr(partial.activity, stored.activity),
      .application = editedOr(partial.application, stored.application),
      .application_id = editedOr(partial.application_id, stored.application_id),
      .message_reference = stored.message_reference,
      .flags = editedOr(partial.flags, stored.flags),
      .referenced_message = editedOr(partial.referenced_message, stored.referenced_message),
      .interaction = editedOr(partial.interaction, stored.interaction),
      .thread = editedOr(partial.thread, stored.thread),
      .components = editedOr(partial.components, stored.components),
      .sticker_items = editedOr(partial.sticker_items, stored.sticker_items),
  });
  merged->set_call(call_);
  return merged;
}

}  // namespace ambrell
