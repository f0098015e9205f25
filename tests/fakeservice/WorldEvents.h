#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <boost/json/array.hpp>
#include <boost/json/object.hpp>
#include <boost/json/value.hpp>

#include "tests/fakeservice/model/ServiceModel.h"

namespace fakeservice {

// A message to post, in the world's form.
struct MessageDraft {
  std::string channel_id;
  std::string author_id;
  std::string content;
  std::string reply_to;             // empty: no reply
  boost::json::array attachments;   // {"id", "filename", "size", "content_type", …}
  boost::json::array embeds;
  boost::json::array sticker_items;
  boost::json::value nonce;         // echoed back when given
  bool tts = false;
};

// Changes of the world that the service announces on the gateway: each changes the model and
// then dispatches the event that the service sends for it, to every session. The REST half and
// tests both go through here, so an action looks the same whoever makes it.
class WorldEvents {
 public:
  using Dispatch = std::function<void(const std::string& event, const boost::json::value& data)>;

  WorldEvents(ServiceModel& model, Dispatch dispatch) : model_(model), dispatch_(std::move(dispatch)) {}

  ServiceModel& model() { return model_; }

  // MESSAGE_CREATE; returns the message as the service shows it.
  boost::json::object postMessage(MessageDraft draft);
  // MESSAGE_UPDATE with the new text and an edit time; nothing when there is no such message.
  std::optional<boost::json::object> editMessage(const std::string& channelID, const std::string& messageID,
                                                 const std::string& content);
  // MESSAGE_UPDATE carrying only the changed keys, as the service sends it for a link preview or a
  // pin: `changes` (in the service's form: "embeds", "pinned", "content", …) replace the stored
  // keys and go out with the message's ids. Nothing when there is no such message.
  std::optional<boost::json::object> amendMessage(const std::string& channelID, const std::string& messageID,
                                                  const boost::json::object& changes);
  // MESSAGE_DELETE; false when there is no such message.
  bool deleteMessage(const std::string& channelID, const std::string& messageID);
  // MESSAGE_DELETE_BULK of the given ids, in that order; the ids that name no message go along too,
  // as the service does not check them either.
  void deleteMessages(const std::string& channelID, const std::vector<std::string>& messageIDs);
  // TYPING_START.
  void startTyping(const std::string& channelID, const std::string& userID);
  // MESSAGE_ACK: the channel read up to the message; returns the read-state version.
  int64_t ackMessage(const std::string& channelID, const std::string& messageID);
  // PRESENCE_UPDATE, once per guild the user shares with the account and once without a guild
  // when the user is a friend.
  void setPresence(const std::string& userID, const std::string& status, boost::json::array activities = {});
  // USER_UPDATE with the signed-in account after the given fields changed.
  void updateCurrentUser(const boost::json::object& changes);
  // GUILD_DELETE: an outage keeps the guild ({"unavailable": true}); leaving removes it.
  void removeGuild(const std::string& guildID, bool unavailable);
  // USER_SETTINGS_PROTO_UPDATE. A whole message replaces the stored one; a partial one is merged
  // into it and sent as it is, marked partial.
  void updateSettings(int type, const std::string& bytes, bool partial);
  // CHANNEL_CREATE for a new direct message; an existing one with the same recipients is
  // returned without an event. Nothing when a recipient is unknown.
  std::optional<boost::json::object> openPrivateChannel(const std::vector<std::string>& recipientIDs);

 private:
  ServiceModel& model_;
  Dispatch dispatch_;
};

}  // namespace fakeservice
