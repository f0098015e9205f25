#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <QByteArray>
#include <QString>

#include <boost/json/array.hpp>
#include <boost/json/object.hpp>

#include "tests/fakeservice/model/Snowflake.h"

namespace fakeservice {

struct Guild {
  boost::json::object properties;  // the guild's own fields, as GUILD_UPDATE and REST carry them
  boost::json::array roles;
  std::vector<boost::json::object> channels;
  std::vector<boost::json::object> members;  // {"user_id", "roles", "joined_at", …} without the user

  std::string id() const;
  const boost::json::object* member(std::string_view userID) const;
};

// A signed-in account's record as other users see it: without its account-only fields.
boost::json::object publicUserOf(const boost::json::object& account);

struct StoredFile {
  QByteArray contentType;
  QByteArray bytes;
};

// The in-memory world that both halves of the double serve: its signed-in account, the users it
// knows, its guilds with channels, roles and members, its direct messages, the messages of every
// channel, its read state, presences, invites and settings.
//
// Further accounts ("accounts" in a world file) can sign in beside it, each with a token of its own
// or through the login page with its email. They see the world as one of its users does: the guilds
// they are members of, without direct messages, read state, friends or stored settings of their own.
// Whoever signs in, every session is sent the world's events.
//
// Messages are kept in the world file's form ({"id", "channel_id", "author_id", "content",
// "reply_to", "attachments", "embeds", …}) and rendered into the service's form when they are
// served, so that they always show their author as the author is now.
class ServiceModel {
 public:
  // Reads a world file (see tests/fixtures/fakeservice/demo.json); throws std::invalid_argument
  // naming what is wrong.
  static ServiceModel fromJSON(std::string_view text);
  static ServiceModel fromFile(const QString& path);
  // The demo world that is compiled into the double.
  static ServiceModel demo();

  // Tokens: every non-empty token is accepted, unless the accepted set is restricted; a token
  // that was logged out stays refused.
  bool acceptsToken(std::string_view token) const;
  void restrictTokens(std::set<std::string> tokens);
  void revokeToken(const std::string& token);
  // A new token for a sign-in with the email: the further account with that email, else the world's
  // own account. Every sign-in gets a token of its own.
  std::string issueToken(std::string_view email);
  // The id of the account a token signs in: a further account's own or issued token, else the
  // world's own account.
  std::string accountOf(std::string_view token) const;
  // A session has been opened (the gateway's READY for any account): whether one has, in this run.
  void noteSessionOpened() { sessionOpened_ = true; }
  bool anySessionOpened() const { return sessionOpened_; }

  // The world's own account: the one any token signs in.
  boost::json::object& currentUser() { return currentUser_; }
  const boost::json::object& currentUser() const { return currentUser_; }
  std::string currentUserID() const;
  bool isCurrentUser(std::string_view accountID) const { return accountID == currentUserID(); }
  // The whole record (email and all) of a signed-in account: the world's own or a further one.
  const boost::json::object& account(std::string_view accountID) const;
  // {"token", "user"} of each further account, in the world file's order.
  struct FurtherAccount {
    std::string token;
    boost::json::object user;
  };
  const std::vector<FurtherAccount>& furtherAccounts() const { return furtherAccounts_; }
  // The guilds an account is a member of, in the world's order.
  std::vector<const Guild*> guildsOf(std::string_view accountID) const;
  // The user record of anyone the world knows, the signed-in account included; nothing otherwise.
  std::optional<boost::json::object> user(std::string_view id) const;
  // Every user but the world's own account (further accounts included, as others see them).
  const std::map<std::string, boost::json::object, std::less<>>& otherUsers() const { return users_; }
  // Every user as the account sees them: all the world knows but the account itself.
  std::vector<boost::json::object> usersSeenBy(std::string_view accountID) const;
  const std::vector<std::string>& friends() const { return friends_; }
  bool isFriend(std::string_view userID) const;

  // {"status", "client_status", "activities"} by user id.
  std::map<std::string, boost::json::object, std::less<>>& presences() { return presences_; }
  const std::map<std::string, boost::json::object, std::less<>>& presences() const { return presences_; }

  std::vector<Guild>& guilds() { return guilds_; }
  const std::vector<Guild>& guilds() const { return guilds_; }
  Guild* guild(std::string_view id);
  const Guild* guild(std::string_view id) const;
  void removeGuild(std::string_view id);

  std::vector<boost::json::object>& privateChannels() { return privateChannels_; }
  const std::vector<boost::json::object>& privateChannels() const { return privateChannels_; }

  struct ChannelRef {
    boost::json::object* channel;
    Guild* guild;  // none for a direct message
  };
  std::optional<ChannelRef> channel(std::string_view id);
  // The guild that holds a channel; none for a direct message or an unknown channel.
  const Guild* guildOfChannel(std::string_view channelID) const;

  // The messages of a channel in the world file's form, oldest first.
  std::vector<boost::json::object>& messages(std::string_view channelID);
  boost::json::object* message(std::string_view channelID, std::string_view messageID);
  const boost::json::object* message(std::string_view channelID, std::string_view messageID) const;
  // Files a message in the world's form under its channel, keeping the order, and makes it the
  // channel's last message when it is the newest.
  void addMessage(boost::json::object message);
  void removeMessage(std::string_view channelID, std::string_view messageID);

  // Read-state entries by channel id: {"id", "last_message_id", "mention_count", …}.
  std::map<std::string, boost::json::object, std::less<>>& readState() { return readState_; }
  const std::map<std::string, boost::json::object, std::less<>>& readState() const { return readState_; }
  int64_t readStateVersion() const { return readStateVersion_; }
  int64_t bumpReadStateVersion() { return ++readStateVersion_; }

  const boost::json::object* invite(std::string_view code) const;

  // Settings messages by settings type, as the service stores them (type 1 is the user settings).
  std::map<int, std::string>& settings() { return settings_; }
  const std::map<int, std::string>& settings() const { return settings_; }

  // Files of attachments by attachment id; served at their attachment address.
  std::map<std::string, StoredFile, std::less<>>& files() { return files_; }

  SnowflakeGenerator& ids() { return ids_; }

  // Where the REST half answers ("http://127.0.0.1:Q/"); attachment addresses are made from it.
  void setPublicBase(std::string base) { publicBase_ = std::move(base); }
  const std::string& publicBase() const { return publicBase_; }

 private:
  ServiceModel() = default;
  friend class WorldLoader;

  boost::json::object currentUser_;
  std::map<std::string, boost::json::object, std::less<>> users_;
  std::vector<std::string> friends_;
  std::map<std::string, boost::json::object, std::less<>> presences_;
  std::vector<Guild> guilds_;
  std::vector<boost::json::object> privateChannels_;
  std::map<std::string, std::vector<boost::json::object>, std::less<>> messages_;
  std::map<std::string, boost::json::object, std::less<>> readState_;
  int64_t readStateVersion_ = 1;
  std::map<std::string, boost::json::object, std::less<>> invites_;
  std::map<int, std::string> settings_;
  std::map<std::string, StoredFile, std::less<>> files_;
  std::vector<FurtherAccount> furtherAccounts_;
  // Tokens handed out by sign-ins, with the account each signs in.
  std::map<std::string, std::string, std::less<>> issuedTokens_;
  bool sessionOpened_ = false;
  std::optional<std::set<std::string>> acceptedTokens_;
  std::set<std::string> revokedTokens_;
  SnowflakeGenerator ids_;
  std::string publicBase_;
};

}  // namespace fakeservice
