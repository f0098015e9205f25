#pragma once

#include <string>
#include <vector>

#include <boost/json/object.hpp>
#include <boost/json/value.hpp>

#include "tests/fakeservice/model/ServiceModel.h"

namespace fakeservice {

// The payloads with which the gateway opens a session of the account `accountID`, made from the
// world as it is now. A further account has no direct messages, read state, friends or settings.
struct ReadyPayloads {
  // READY of a user account: the account, the users it knows, its guilds with channels and roles,
  // its own member record per guild (merged members, parallel to the guilds), its direct
  // messages, its read state and its settings message in Base64.
  static boost::json::object user(const ServiceModel& model, const std::string& accountID, int version,
                                  const std::string& sessionID, const std::string& resumeURL);
  // READY_SUPPLEMENTAL: the presences of the guilds' members, list per guild, and of friends.
  static boost::json::object supplemental(const ServiceModel& model, const std::string& accountID);
  // READY of a bot: its user, its guilds as unavailable, its application; the guilds follow as
  // GUILD_CREATE events.
  static boost::json::object bot(const ServiceModel& model, const std::string& accountID, int version,
                                 const std::string& sessionID, const std::string& resumeURL,
                                 const boost::json::value& shard);
  static std::vector<boost::json::object> botGuildCreates(const ServiceModel& model, const std::string& accountID);
};

}  // namespace fakeservice
