#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "AmbrellCore/coding/Codable.h"
#include "AmbrellCore/coding/Date.h"
#include "AmbrellCore/coding/HeapOptional.h"
#include "AmbrellCore/messages/Application.h"
#include "AmbrellCore/messages/Attachment.h"
#include "AmbrellCore/messages/CallMessageComponent.h"
#include "AmbrellCore/messages/ChannelMention.h"
#include "AmbrellCore/messages/Embed.h"
#include "AmbrellCore/messages/MessageActivity.h"
#include "AmbrellCore/messages/MessageCodingFields.h"
#include "AmbrellCore/messages/MessageComponent.h"
#include "AmbrellCore/messages/MessageFlags.h"
#include "AmbrellCore/messages/MessageInteraction.h"
#include "AmbrellCore/messages/MessageReference.h"
#include "AmbrellCore/messages/MessageType.h"
#include "AmbrellCore/messages/Reaction.h"
#include "AmbrellCore/messages/StickerItem.h"
#include "AmbrellCore/models/Channel.h"
#include "AmbrellCore/models/Member.h"
#include "AmbrellCore/models/User.h"

namespace ambrell {

struct PartialMessage;

// One chat message. It is the one record held by reference: everyone who holds a message holds the same
// `std::shared_ptr<Message>`, and a change to one of its changeable fields is seen by all of them. The
// six fixed fields (`id`, `channel_id`, `guild_id`, `timestamp`, `type`, `referenced_message`) are set
// once, when the message is built. Changes happen on the main thread only.
class Message {
 public:
  using Flags = MessageFlags;

  // A message and the messages it refers to nest at most this deep when read; a hostile frame cannot
  // exhaust the stack.
  static constexpr int maxNesting = 8;

  // The memberwise initialiser's arguments: every field in declaration order but `call`, which a message
  // built this way never has. The large parts that most messages lack (the member, the activity, the
  // application, the reference, the interaction, the thread, and the call data below) are boxed on the
  // heap: an ordinary message costs a pointer for each instead of the whole record inline.
  struct Fields {
    std::string id;
    std::string channel_id;
    std::optional<std::string> guild_id;
    User author;
    HeapOptional<Member> member;
    std::string content;
    Date timestamp{};
    std::optional<Date> edited_timestamp;
    bool tts = false;
    bool mention_everyone = false;
    std::vector<User> mentions;
    std::vector<std::string> mention_roles;
    std::optional<std::vector<ChannelMention>> mention_channels;
    std::vector<Attachment> attachments;
    std::vector<Embed> embeds;
    std::optional<std::vector<Reaction>> reactions;
    bool pinned = false;
    std::optional<std::string> webhook_id;
    MessageType type = MessageType::defaultMsg;
    HeapOptional<MessageActivity> activity;
    HeapOptional<Application> application;
    std::optional<std::string> application_id;
    HeapOptional<MessageReference> message_reference;
    // The flag bits as one integer (see `Message::Flags`); never converted.
    std::optional<int64_t> flags;
    std::optional<std::shared_ptr<Message>> referenced_message;
    HeapOptional<MessageInteraction> interaction;
    HeapOptional<Channel> thread;
    std::optional<std::vector<MessageComponent>> components;
    std::optional<std::vector<StickerItem>> sticker_items;

    static constexpr auto codingFields() { return messageCodingFields<Fields>(); }
  };

  // Stores every field as given, without checks.
  explicit Message(Fields fields);

  // Reads the thirty keys in declaration order; the first failing key's error is the message's.
  static Message fromJSON(const JSONValue& value);
  boost::json::value toJSON() const;

  // Equal when the texts are canonically equivalent and the attachments are the same ids in the same
  // order; nothing else takes part, so two different messages can be equal. Identity is `id`.
  bool operator==(const Message& other) const;

  // Whether the user with this id is among those the message mentions; never for an absent id.
  bool mentions(std::optional<std::string_view> userID) const;

  // The message an edit makes of this one; this message is left as it is. See MessageMerge.cpp.
  std::shared_ptr<Message> mergingWithPartialMsg(const PartialMessage& partial) const;

  const std::string& id() const { return fields_.id; }
  const std::string& channel_id() const { return fields_.channel_id; }
  const std::optional<std::string>& guild_id() const { return fields_.guild_id; }
  Date timestamp() const { return fields_.timestamp; }
  MessageType type() const { return fields_.type; }
  // Null when the message refers to no message in full.
  std::shared_ptr<Message> referenced_message() const { return fields_.referenced_message.value_or(nullptr); }

  const User& author() const { return fields_.author; }
  const HeapOptional<Member>& member() const { return fields_.member; }
  const std::string& content() const { return fields_.content; }
  const std::optional<Date>& edited_timestamp() const { return fields_.edited_timestamp; }
  bool tts() const { return fields_.tts; }
  bool mention_everyone() const { return fields_.mention_everyone; }
  const std::vector<User>& mentions() const { return fields_.mentions; }
  const std::vector<std::string>& mention_roles() const { return fields_.mention_roles; }
  const std::optional<std::vector<ChannelMention>>& mention_channels() const { return fields_.mention_channels; }
  const std::vector<Attachment>& attachments() const { return fields_.attachments; }
  const std::vector<Embed>& embeds() const { return fields_.embeds; }
  const std::optional<std::vector<Reaction>>& reactions() const { return fields_.reactions; }
  bool pinned() const { return fields_.pinned; }
  const std::optional<std::string>& webhook_id() const { return fields_.webhook_id; }
  const HeapOptional<MessageActivity>& activity() const { return fields_.activity; }
  const HeapOptional<Application>& application() const { return fields_.application; }
  const std::optional<std::string>& application_id() const { return fields_.application_id; }
  const HeapOptional<MessageReference>& message_reference() const { return fields_.message_reference; }
  const std::optional<int64_t>& flags() const { return fields_.flags; }
  const HeapOptional<MessageInteraction>& interaction() const { return fields_.interaction; }
  const HeapOptional<Channel>& thread() const { return fields_.thread; }
  const std::optional<std::vector<MessageComponent>>& components() const { return fields_.components; }
  const std::optional<std::vector<StickerItem>>& sticker_items() const { return fields_.sticker_items; }
  const HeapOptional<CallMessageComponent>& call() const { return call_; }

  void set_author(User value) { fields_.author = std::move(value); }
  void set_member(HeapOptional<Member> value) { fields_.member = std::move(value); }
  void set_content(std::string value) { fields_.content = std::move(value); }
  void set_edited_timestamp(std::optional<Date> value) { fields_.edited_timestamp = value; }
  void set_tts(bool value) { fields_.tts = value; }
  void set_mention_everyone(bool value) { fields_.mention_everyone = value; }
  void set_mentions(std::vector<User> value) { fields_.mentions = std::move(value); }
  void set_mention_roles(std::vector<std::string> value) { fields_.mention_roles = std::move(value); }
  void set_mention_channels(std::optional<std::vector<ChannelMention>> value) { fields_.mention_channels = std::move(value); }
  void set_attachments(std::vector<Attachment> value) { fields_.attachments = std::move(value); }
  void set_embeds(std::vector<Embed> value) { fields_.embeds = std::move(value); }
  void set_reactions(std::optional<std::vector<Reaction>> value) { fields_.reactions = std::move(value); }
  void set_pinned(bool value) { fields_.pinned = value; }
  void set_webhook_id(std::optional<std::string> value) { fields_.webhook_id = std::move(value); }
  void set_activity(HeapOptional<MessageActivity> value) { fields_.activity = std::move(value); }
  void set_application(HeapOptional<Application> value) { fields_.application = std::move(value); }
  void set_application_id(std::optional<std::string> value) { fields_.application_id = std::move(value); }
  void set_message_reference(HeapOptional<MessageReference> value) { fields_.message_reference = std::move(value); }
  void set_flags(std::optional<int64_t> value) { fields_.flags = value; }
  void set_interaction(HeapOptional<MessageInteraction> value) { fields_.interaction = std::move(value); }
  void set_thread(HeapOptional<Channel> value) { fields_.thread = std::move(value); }
  void set_components(std::optional<std::vector<MessageComponent>> value) { fields_.components = std::move(value); }
  void set_sticker_items(std::optional<std::vector<StickerItem>> value) { fields_.sticker_items = std::move(value); }
  void set_call(HeapOptional<CallMessageComponent> value) { call_ = std::move(value); }

 private:
  Fields fields_;
  HeapOptional<CallMessageComponent> call_;
};

}  // namespace ambrell
