#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "AmbrellCore/coding/Codable.h"
#include "AmbrellCore/messages/Message.h"
#include "AmbrellCore/messages/MessageCodingFields.h"

namespace ambrell {

// A message edit as MESSAGE_UPDATE delivers it: the two ids, and every other key of the message that the
// edit carries with a value, held exactly as received. A key that is absent or null is absent here, so an
// edit cannot clear a field; a present empty list or false is present. There is no `call`.
struct PartialMessage {
  std::string id;
  std::string channel_id;
  std::optional<std::string> guild_id;
  std::optional<User> author;
  std::optional<Member> member;
  std::optional<std::string> content;
  std::optional<Date> timestamp;
  std::optional<Date> edited_timestamp;
  std::optional<bool> tts;
  std::optional<bool> mention_everyone;
  std::optional<std::vector<User>> mentions;
  std::optional<std::vector<std::string>> mention_roles;
  std::optional<std::vector<ChannelMention>> mention_channels;
  std::optional<std::vector<Attachment>> attachments;
  std::optional<std::vector<Embed>> embeds;
  std::optional<std::vector<Reaction>> reactions;
  std::optional<bool> pinned;
  std::optional<std::string> webhook_id;
  std::optional<MessageType> type;
  std::optional<MessageActivity> activity;
  std::optional<Application> application;
  std::optional<std::string> application_id;
  std::optional<MessageReference> message_reference;
  std::optional<int64_t> flags;
  std::optional<std::shared_ptr<Message>> referenced_message;
  std::optional<MessageInteraction> interaction;
  std::optional<Channel> thread;
  std::optional<std::vector<MessageComponent>> components;
  std::optional<std::vector<StickerItem>> sticker_items;

  AMBRELL_JSON_CODABLE(PartialMessage);
  static constexpr auto codingFields() { return messageCodingFields<PartialMessage>(); }
};

}  // namespace ambrell
