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
  std::string joined_at;                     // when the signed-in account joined

  std::string id() const;
  const boost::json::object* member(std::string_view userID) const;
};

struct StoredFile {
  QByteArray contentType;
  QByteArray bytes;
};

// The in-memory world that both halves of the double serve: one signed-in account, the users it
// knows, its guilds with channels, roles and members, its direct messages, the messages of every
// channel, its read state, presences, invites and settings.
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

  boost::json::object& currentUser() { return currentUser_; }
  const boost::json::object& currentUser() const { return currentUser_; }
  std::string currentUserID() const;
  // The user record of anyone the world knows, the signed-in account included; nothing otherwise.
  std::optional<boost::json::object> user(std::string_view id) const;
  // Every user but the signed-in account.
  const std::map<std::string, boost::json::object, std::less<>>& otherUsers() const { return users_; }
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
  std::optional<std::set<std::string>> acceptedTokens_;
  std::set<std::string> revokedTokens_;
  SnowflakeGenerator ids_;
  std::string publicBase_;
};

}  // namespace fakeservice
