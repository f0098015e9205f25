/*
 * Turns the model's stored records into the JSON that clients receive, building a fresh object on
 * each call and leaving the model unchanged. Stored records name people by id; the functions here
 * look those ids up at the time of the call, so a changed user shows in old messages too. Messages
 * are put together in renderOne from the author, attachments, mentions and guild member, and a
 * reply makes it call itself once for the message it answers.
 */
#include "tests/fakeservice/model/Rendering.h"

#include <regex>
#include <set>

#include <QUrl>

#include <boost/json.hpp>

#include "tests/fakeservice/model/JsonAccess.h"

namespace fakeservice {

namespace json = boost::json;

// Never fails: an id that the model doesn't know yields a placeholder that still carries the id
// asked for.
json::object renderUser(const ServiceModel& model, std::string_view id) {
  if (auto user = model.user(id)) return *user;
  return {{"id", id}, {"username", "Deleted User"}, {"discriminator", "0000"}, {"avatar", nullptr}};
}

json::object renderMember(const ServiceModel& model, const json::object& member, MemberForm form) {
  json::object result;
  for (const auto& field : member) {
    // Only the merged form keeps the bare id; withUser puts the whole user in its place below.
    if (field.key() == "user_id" && form != MemberForm::merged) continue;
    result[field.key()] = field.value();
  }
  if (form == MemberForm::withUser) result["user"] = renderUser(model, textAt(member, "user_id"));
  return result;
}

// Copies every field except recipient_ids, whose ids become whole users under "recipients". That
// key is written even when the channel has no recipient_ids, then as an empty array. The ids are
// expected to be strings in an array.
json::object renderPrivateChannel(const ServiceModel& model, const json::object& channel) {
  json::object result;
  json::array recipients;
  for (const auto& field : channel) {
    if (field.key() != "recipient_ids") {
      result[field.key()] = field.value();
      continue;
    }
    for (const auto& id : field.value().get_array()) recipients.push_back(renderUser(model, id.get_string()));
  }
  result["recipients"] = std::move(recipients);
  return result;
}

// Puts the id in front of the stored fields, since the presence map holds it only as its key.
std::optional<json::object> renderPresence(const ServiceModel& model, std::string_view userID) {
  const auto found = model.presences().find(userID);
  if (found == model.presences().end()) return std::nullopt;
  json::object presence{{"user_id", userID}};
  for (const auto& field : found->second) presence[field.key()] = field.value();
  return presence;
}

namespace {

// The users, roles and everyone-mentions that the service finds in a message's text.
void addMentions(const ServiceModel& model, const std::string& content, json::object& message) {
  // Matches <@5>, <@!5> and <@&5>. The first group is the mark, empty for a plain mention, and the
  // second is the id. It is static because building a regex is costly.
  static const std::regex mention(R"(<@(!|&)?([0-9]+)>)");
  json::array users, roles;
  std::set<std::string> seen;
  for (auto match = std::sregex_iterator(content.begin(), content.end(), mention); match != std::sregex_iterator(); ++match) {
    const std::string kind = (*match)[1], id = (*match)[2];
    // Each target is listed once, where it first appears. <@5> and <@!5> share the key "5", while
    // the role <@&5> is kept apart as "&5", so a user and a role with the same number both get
    // through.
    if (!seen.insert(kind == "&" ? "&" + id : id).second) continue;
    // A role is listed by id without a lookup; a user has to be known to the model, or the mention
    // is left out.
    if (kind == "&") {
      roles.push_back(json::string(id));
    } else if (auto user = model.user(id)) {
      users.push_back(std::move(*user));
    }
  }
  message["mentions"] = std::move(users);
  message["mention_roles"] = std::move(roles);
  message["mention_everyone"] = content.find("@everyone") != std::string::npos || content.find("@here") != std::string::npos;
}

// A message without an attachments array gets an empty one. Each entry must be an object with a
// "size", as at() throws when that is absent.
json::array renderAttachments(const ServiceModel& model, const json::object& stored) {
  json::array result;
  const auto* attachments = stored.if_contains("attachments");
  if (!attachments || !attachments->is_array()) return result;
  for (const auto& value : attachments->get_array()) {
    const auto& attachment = value.get_object();
    const std::string id = textAt(attachment, "id");
    const std::string filename = textAt(attachment, "filename");
    // The name is percent-encoded so that it stays one path segment: "a b.png" ends the address as
    // "a%20b.png".
    const std::string address = model.publicBase() + "attachments/" + textAt(stored, "channel_id") + "/" + id + "/" +
                                QUrl::toPercentEncoding(QString::fromStdString(filename)).toStdString();
    json::object rendered{{"id", id}, {"filename", filename}, {"size", attachment.at("size")}, {"url", address},
                          {"proxy_url", address}};
    for (const char* key : {"description", "content_type", "width", "height", "ephemeral"})
      if (const auto* field = attachment.if_contains(key)) rendered[key] = *field;
    result.push_back(std::move(rendered));
  }
  return result;
}

// The fallback stands in only for an absent key; a stored null is passed on as null.
json::value valueOr(const json::object& object, std::string_view key, json::value fallback) {
  const auto* value = object.if_contains(key);
  return value ? *value : fallback;
}

// withReference limits the depth: the outer call passes true and the nested one false, so a chain
// of replies, or a message that answers itself, cannot recurse without end.
json::object renderOne(const ServiceModel& model, const json::object& stored, bool withReference) {
  const std::string id = textAt(stored, "id");
  const std::string channelID = textAt(stored, "channel_id");
  const std::string authorID = textAt(stored, "author_id");
  const std::string replyTo = textAt(stored, "reply_to");
  const std::string content = textAt(stored, "content");
  const Guild* guild = model.guildOfChannel(channelID);

  json::object message{{"id", id},
                       {"type", valueOr(stored, "type", replyTo.empty() ? 0 : 19)},
                       {"content", content},
                       {"channel_id", channelID},
                       {"author", renderUser(model, authorID)}};
  message["attachments"] = renderAttachments(model, stored);
  message["embeds"] = valueOr(stored, "embeds", json::array());
  addMentions(model, content, message);
  message["pinned"] = valueOr(stored, "pinned", false);
  message["tts"] = valueOr(stored, "tts", false);
  // An id that doesn't parse counts as 0, which dates the message to the service's epoch.
  message["timestamp"] = isoTimestamp(snowflake::unixMillis(snowflake::parse(id).value_or(0)));
  message["edited_timestamp"] = valueOr(stored, "edited_timestamp", nullptr);
  message["flags"] = valueOr(stored, "flags", 0);
  message["components"] = json::array();
  // Unlike the fields above, these have no default and are left out when not stored.
  for (const char* key : {"nonce", "sticker_items", "reactions"})
    if (const auto* field = stored.if_contains(key)) message[key] = *field;
  if (guild) {
    message["guild_id"] = guild->id();
    // An author who is not among the guild's members gets no "member" key, though "author" is
    // still there.
    if (const auto* member = guild->member(authorID)) message["member"] = renderMember(model, *member, MemberForm::bare);
  }
  if (!replyTo.empty()) {
    json::object reference{{"channel_id", channelID}, {"message_id", replyTo}};
    if (guild) reference["guild_id"] = guild->id();
    message["message_reference"] = std::move(reference);
    // The nested message still names what it answers, but has no referenced_message key at all.
    if (!withReference) return message;
    // The answered message comes in full, one level deep; a deleted one shows as null.
    const auto* target = model.message(channelID, replyTo);
    message["referenced_message"] = target ? json::value(renderOne(model, *target, false)) : json::value(nullptr);
  }
  return message;
}

}  // namespace

json::object renderMessage(const ServiceModel& model, const json::object& stored) {
  return renderOne(model, stored, true);
}

}  // namespace fakeservice
