/*
 * Holds the lookups and changes on the in-memory world: accounts and tokens, guilds, channels and
 * messages. Most lookups are linear scans that compare the "id" text inside the JSON records. What
 * they return often points straight into the model's own containers, so such a pointer or
 * reference must not be kept across a change to that container. Messages should come in through
 * addMessage, which keeps each list in id order and the id generator ahead.
 */
#include "tests/fakeservice/model/ServiceModel.h"

#include <algorithm>
#include <utility>

#include <QByteArray>
#include <QRandomGenerator>

#include "tests/fakeservice/model/JsonAccess.h"

namespace fakeservice {

namespace json = boost::json;

std::string Guild::id() const {
  return textAt(properties, "id");
}

const json::object* Guild::member(std::string_view userID) const {
  for (const auto& member : members)
    if (textAt(member, "user_id") == userID) return &member;
  return nullptr;
}

// Revocation is checked first, so a revoked token is refused even when the accepted set names it.
// Without a set, any other non-empty token passes.
bool ServiceModel::acceptsToken(std::string_view token) const {
  if (token.empty()) return false;
  const std::string key(token);
  if (revokedTokens_.contains(key)) return false;
  return !acceptedTokens_ || acceptedTokens_->contains(key);
}

// Replaces any earlier set as a whole; an empty set refuses every token, unlike having no set.
void ServiceModel::restrictTokens(std::set<std::string> tokens) {
  acceptedTokens_ = std::move(tokens);
}

void ServiceModel::revokeToken(const std::string& token) {
  revokedTokens_.insert(token);
}

// Starts from the world's own account and switches only on a matching email. An empty email never
// matches, so it cannot pick a further account that has no email.
std::string ServiceModel::issueToken(std::string_view email) {
  std::string accountID = currentUserID();
  for (const auto& further : furtherAccounts_)
    if (!email.empty() && textAt(further.user, "email") == email) accountID = textAt(further.user, "id");
  // Made from a counter and a random part: never one handed out before, nor one a test types.
  std::string token = "local." + std::to_string(issuedTokens_.size() + 1) + "." +
                      QByteArray::number(QRandomGenerator::global()->generate64(), 36).toStdString();
  issuedTokens_.emplace(token, std::move(accountID));
  return token;
}

// This maps a token but does not check it: one that is not known falls through to the world's own
// account. Refusing tokens is left to acceptsToken.
std::string ServiceModel::accountOf(std::string_view token) const {
  if (const auto issued = issuedTokens_.find(token); issued != issuedTokens_.end()) return issued->second;
  for (const auto& further : furtherAccounts_)
    if (further.token == token) return textAt(further.user, "id");
  return currentUserID();
}

std::string ServiceModel::currentUserID() const {
  return textAt(currentUser_, "id");
}

// An id that matches no further account yields the world's own record, so the result is valid for
// any input.
const json::object& ServiceModel::account(std::string_view accountID) const {
  for (const auto& further : furtherAccounts_)
    if (textAt(further.user, "id") == accountID) return further.user;
  return currentUser_;
}

std::vector<const Guild*> ServiceModel::guildsOf(std::string_view accountID) const {
  std::vector<const Guild*> guilds;
  for (const auto& guild : guilds_)
    if (guild.member(accountID)) guilds.push_back(&guild);
  return guilds;
}

// Works from a list of allowed keys, so a field such as "email" stays private unless it is added
// here. Keys that the account lacks stay absent.
json::object publicUserOf(const json::object& account) {
  json::object user;
  for (const char* key : {"id", "username", "discriminator", "global_name", "avatar", "banner", "accent_color",
                          "public_flags", "bio", "bot"}) {
    if (const auto* value = account.if_contains(key)) user[key] = *value;
  }
  return user;
}

// The signed-in account is answered from its live record, so edits to it show at once.
std::optional<json::object> ServiceModel::user(std::string_view id) const {
  if (id == currentUserID()) return publicUserOf(currentUser_);
  if (const auto found = users_.find(id); found != users_.end()) return found->second;
  return std::nullopt;
}

// The world's own account is not in the users map, so it is added by hand for anyone else.
std::vector<json::object> ServiceModel::usersSeenBy(std::string_view accountID) const {
  std::vector<json::object> users;
  if (!isCurrentUser(accountID)) users.push_back(publicUserOf(currentUser_));
  for (const auto& [id, user] : users_)
    if (id != accountID) users.push_back(user);
  return users;
}

bool ServiceModel::isFriend(std::string_view userID) const {
  return std::find(friends_.begin(), friends_.end(), userID) != friends_.end();
}

Guild* ServiceModel::guild(std::string_view id) {
  for (auto& guild : guilds_)
    if (guild.id() == id) return &guild;
  return nullptr;
}

// The cast is sound because the other overload only searches, and the result is const again.
const Guild* ServiceModel::guild(std::string_view id) const {
  return const_cast<ServiceModel*>(this)->guild(id);
}

// The guilds behind the removed one move down, so Guild pointers taken earlier must not be used
// afterwards.
void ServiceModel::removeGuild(std::string_view id) {
  std::erase_if(guilds_, [&](const Guild& guild) { return guild.id() == id; });
}

// Direct messages are searched first and come back with a null guild.
std::optional<ServiceModel::ChannelRef> ServiceModel::channel(std::string_view id) {
  for (auto& channel : privateChannels_)
    if (textAt(channel, "id") == id) return ChannelRef{&channel, nullptr};
  for (auto& guild : guilds_)
    for (auto& channel : guild.channels)
      if (textAt(channel, "id") == id) return ChannelRef{&channel, &guild};
  return std::nullopt;
}

const Guild* ServiceModel::guildOfChannel(std::string_view channelID) const {
  for (const auto& guild : guilds_)
    for (const auto& channel : guild.channels)
      if (textAt(channel, "id") == channelID) return &guild;
  return nullptr;
}

// Creates an empty list for a channel that has none yet, so callers can append at once. The const
// message lookup below goes to the map directly, as it may not add entries.
std::vector<json::object>& ServiceModel::messages(std::string_view channelID) {
  const auto found = messages_.find(channelID);
  if (found != messages_.end()) return found->second;
  return messages_[std::string(channelID)];
}

json::object* ServiceModel::message(std::string_view channelID, std::string_view messageID) {
  return const_cast<json::object*>(std::as_const(*this).message(channelID, messageID));
}

const json::object* ServiceModel::message(std::string_view channelID, std::string_view messageID) const {
  const auto found = messages_.find(channelID);
  if (found == messages_.end()) return nullptr;
  for (const auto& message : found->second)
    if (textAt(message, "id") == messageID) return &message;
  return nullptr;
}

void ServiceModel::addMessage(json::object message) {
  // Both ids are read before the message is moved into the list.
  const std::string channelID = textAt(message, "channel_id");
  const auto id = snowflake::parse(textAt(message, "id")).value_or(0);
  // Keeps ids handed out later above this one.
  ids_.observe(id);
  auto& list = messages(channelID);
  // Finds the first message with a larger id: adding 20 to 10 and 30 puts it before 30. Ids are
  // compared as numbers, because as text "9" would sort after "10".
  const auto position = std::find_if(list.begin(), list.end(), [&](const json::object& other) {
    return snowflake::parse(textAt(other, "id")).value_or(0) > id;
  });
  // Has to be worked out before the insert, which invalidates the iterators.
  const bool newest = position == list.end();
  list.insert(position, std::move(message));
  if (const auto ref = channel(channelID); ref && newest)
    (*ref->channel)["last_message_id"] = std::to_string(id);
}

// Touches only the message list; the channel's last_message_id stays as it was.
void ServiceModel::removeMessage(std::string_view channelID, std::string_view messageID) {
  std::erase_if(messages(channelID), [&](const json::object& message) { return textAt(message, "id") == messageID; });
}

const json::object* ServiceModel::invite(std::string_view code) const {
  const auto found = invites_.find(code);
  return found == invites_.end() ? nullptr : &found->second;
}

}  // namespace fakeservice
