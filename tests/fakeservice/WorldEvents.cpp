/*
 * Turns actions on the world into gateway events. Where an action changes the model, the change
 * comes before the dispatch, so whoever handles the event finds the new state. Messages and
 * private channels are stored with ids in place of people; posting, editing and opening a channel
 * render them into the service's form for both the event and the return value. Editing, amending
 * or deleting a single message that does not exist returns early, without an event.
 */
#include "tests/fakeservice/WorldEvents.h"

#include <QByteArray>

#include <boost/json.hpp>

#include "tests/fakeservice/model/JsonAccess.h"
#include "tests/fakeservice/model/Rendering.h"
#include "tests/fakeservice/model/UserSettingsProto.h"

namespace fakeservice {

namespace json = boost::json;

namespace {

// Whether a rendered message mentions the account, by name or through everyone.
bool mentionsAccount(const json::object& message, const std::string& accountID) {
  // at() throws on a missing key, so this takes a rendered message, not the stored form, which has
  // neither key.
  if (message.at("mention_everyone").as_bool()) return true;
  for (const auto& user : message.at("mentions").as_array())
    if (textAt(user.as_object(), "id") == accountID) return true;
  return false;
}

}  // namespace

json::object WorldEvents::postMessage(MessageDraft draft) {
  json::object stored{{"id", model_.ids().next()},
                      {"channel_id", draft.channel_id},
                      {"author_id", draft.author_id},
                      {"content", draft.content},
                      {"attachments", std::move(draft.attachments)},
                      {"embeds", std::move(draft.embeds)},
                      {"tts", draft.tts}};
  // The optional keys are left out of the stored message when the draft has none, rather than
  // stored as empty or null.
  if (!draft.reply_to.empty()) stored["reply_to"] = draft.reply_to;
  if (!draft.sticker_items.empty()) stored["sticker_items"] = std::move(draft.sticker_items);
  if (!draft.nonce.is_null()) stored["nonce"] = draft.nonce;
  // The id is copied out before the message moves into the model, since it is needed to look the
  // message up again for rendering.
  const std::string id = textAt(stored, "id");
  model_.addMessage(std::move(stored));
  json::object message = renderMessage(model_, *model_.message(draft.channel_id, id));
  // The account's own messages do not raise its unread mentions. A missing or non-integer count is
  // taken as 0, so the first mention gives 1 and a stored 2 becomes 3. ackMessage() sets the count
  // back to 0.
  if (draft.author_id != model_.currentUserID() && mentionsAccount(message, model_.currentUserID())) {
    json::object& entry = model_.readState()[draft.channel_id];
    entry["id"] = draft.channel_id;
    const auto* count = entry.if_contains("mention_count");
    entry["mention_count"] = (count && count->is_int64() ? count->get_int64() : 0) + 1;
  }
  dispatch_("MESSAGE_CREATE", message);
  return message;
}

std::optional<json::object> WorldEvents::editMessage(const std::string& channelID, const std::string& messageID,
                                                     const std::string& content) {
  // The pointer leads into the model, so the assignments below change the stored message itself,
  // and the rendering then shows the new text and edit time.
  json::object* stored = model_.message(channelID, messageID);
  if (!stored) return std::nullopt;
  (*stored)["content"] = content;
  (*stored)["edited_timestamp"] = isoTimestamp(nowUnixMillis());
  json::object message = renderMessage(model_, *stored);
  dispatch_("MESSAGE_UPDATE", message);
  return message;
}

std::optional<json::object> WorldEvents::amendMessage(const std::string& channelID, const std::string& messageID,
                                                      const json::object& changes) {
  json::object* stored = model_.message(channelID, messageID);
  if (!stored) return std::nullopt;
  // The event is built by hand instead of rendered, so that it holds just the ids and the changed
  // keys. A change of {"pinned": true} in a guild channel gives id, channel_id, guild_id and
  // pinned.
  json::object event{{"id", messageID}, {"channel_id", channelID}};
  if (const Guild* guild = model_.guildOfChannel(channelID)) event["guild_id"] = guild->id();
  for (const auto& change : changes) {
    (*stored)[change.key()] = change.value();
    event[change.key()] = change.value();
  }
  dispatch_("MESSAGE_UPDATE", event);
  return event;
}

bool WorldEvents::deleteMessage(const std::string& channelID, const std::string& messageID) {
  // The check comes before the removal, as afterwards a deleted message could not be told from one
  // that never existed.
  if (!model_.message(channelID, messageID)) return false;
  model_.removeMessage(channelID, messageID);
  json::object event{{"id", messageID}, {"channel_id", channelID}};
  if (const Guild* guild = model_.guildOfChannel(channelID)) event["guild_id"] = guild->id();
  dispatch_("MESSAGE_DELETE", event);
  return true;
}

void WorldEvents::deleteMessages(const std::string& channelID, const std::vector<std::string>& messageIDs) {
  json::array ids;
  // The ids go into the event whether or not they name a message, and an empty list still sends an
  // event with empty ids.
  for (const std::string& id : messageIDs) {
    model_.removeMessage(channelID, id);
    ids.push_back(json::string(id));
  }
  json::object event{{"ids", std::move(ids)}, {"channel_id", channelID}};
  if (const Guild* guild = model_.guildOfChannel(channelID)) event["guild_id"] = guild->id();
  dispatch_("MESSAGE_DELETE_BULK", event);
}

void WorldEvents::startTyping(const std::string& channelID, const std::string& userID) {
  // Typing times are whole seconds: 1700000000123 ms goes out as 1700000000. Nothing is stored in
  // the model.
  json::object event{{"channel_id", channelID}, {"user_id", userID}, {"timestamp", nowUnixMillis() / 1000}};
  if (const Guild* guild = model_.guildOfChannel(channelID)) {
    event["guild_id"] = guild->id();
    // The member is added only for a user who belongs to the channel's guild; in a private channel
    // both guild_id and member are absent.
    if (const auto* member = guild->member(userID)) event["member"] = renderMember(model_, *member, MemberForm::withUser);
  }
  dispatch_("TYPING_START", event);
}

int64_t WorldEvents::ackMessage(const std::string& channelID, const std::string& messageID) {
  json::object& entry = model_.readState()[channelID];
  entry["id"] = channelID;
  entry["last_message_id"] = messageID;
  entry["mention_count"] = 0;
  // The version is raised after the entry is updated, and the same number goes into the event and
  // back to the caller.
  const int64_t version = model_.bumpReadStateVersion();
  dispatch_("MESSAGE_ACK", json::object{{"message_id", messageID}, {"channel_id", channelID}, {"version", version}});
  return version;
}

void WorldEvents::setPresence(const std::string& userID, const std::string& status, json::array activities) {
  // The stored presence has no user or guild; those are added to the event copies below. The one
  // status serves as both the overall and the desktop status.
  json::object presence{{"status", status}, {"client_status", json::object{{"desktop", status}}}, {"activities", std::move(activities)}};
  model_.presences()[userID] = presence;
  json::object event{{"user", json::object{{"id", userID}}}};
  for (const auto& field : presence) event[field.key()] = field.value();
  // Each shared guild gets its own copy with its guild_id. A friend who shares two guilds with the
  // account causes three events, the last without a guild; a stranger who shares none causes no
  // event, though the presence is stored.
  for (const auto& guild : model_.guilds()) {
    if (!guild.member(userID)) continue;
    json::object inGuild = event;
    inGuild["guild_id"] = guild.id();
    dispatch_("PRESENCE_UPDATE", inGuild);
  }
  if (model_.isFriend(userID)) dispatch_("PRESENCE_UPDATE", event);
}

void WorldEvents::updateCurrentUser(const json::object& changes) {
  // Fields are replaced one by one and the others stay, but the event carries the whole user.
  for (const auto& field : changes) model_.currentUser()[field.key()] = field.value();
  dispatch_("USER_UPDATE", model_.currentUser());
}

void WorldEvents::removeGuild(const std::string& guildID, bool unavailable) {
  // An outage leaves the guild in the model, so its data is still there afterwards; only leaving
  // erases it.
  if (!unavailable) {
    model_.removeGuild(guildID);
    dispatch_("GUILD_DELETE", json::object{{"id", guildID}});
    return;
  }
  dispatch_("GUILD_DELETE", json::object{{"id", guildID}, {"unavailable", true}});
}

void WorldEvents::updateSettings(int type, const std::string& bytes, bool partial) {
  std::string& stored = model_.settings()[type];
  if (!partial) stored = bytes;
  else if (auto merged = applySettingsPatch(stored, bytes)) stored = *merged;
  // The settings are binary, which JSON text cannot hold directly, hence the base64.
  const std::string proto = QByteArray::fromStdString(bytes).toBase64().toStdString();
  dispatch_("USER_SETTINGS_PROTO_UPDATE",
            json::object{{"settings", json::object{{"type", type}, {"proto", proto}}}, {"partial", partial}});
}

std::optional<json::object> WorldEvents::openPrivateChannel(const std::vector<std::string>& recipientIDs) {
  json::array recipients;
  for (const auto& id : recipientIDs) {
    // The account itself is refused as a recipient, as is an empty list below. Both checks run
    // before anything is stored, so a refusal leaves the model unchanged.
    if (!model_.user(id) || id == model_.currentUserID()) return std::nullopt;
    recipients.push_back(json::string(id));
  }
  if (recipients.empty()) return std::nullopt;
  for (const auto& channel : model_.privateChannels()) {
    const auto* existing = channel.if_contains("recipient_ids");
    if (existing && *existing == json::value(recipients)) return renderPrivateChannel(model_, channel);
  }
  json::object channel{{"id", model_.ids().next()},
                       {"type", recipients.size() == 1 ? 1 : 3},
                       {"last_message_id", nullptr},
                       {"flags", 0},
                       {"recipient_ids", recipients}};
  if (recipients.size() > 1) channel["owner_id"] = model_.currentUserID();
  // The model takes a copy, so the local channel can still be rendered afterwards.
  model_.privateChannels().push_back(channel);
  json::object rendered = renderPrivateChannel(model_, channel);
  dispatch_("CHANNEL_CREATE", rendered);
  return rendered;
}

}  // namespace fakeservice
