#pragma once

#include <optional>
#include <string_view>

#include <boost/json/object.hpp>

#include "tests/fakeservice/model/ServiceModel.h"

namespace fakeservice {

// How a guild member is written where it appears.
enum class MemberForm {
  merged,    // READY's merged members: with "user_id", without the user
  bare,      // inside a message: neither
  withUser,  // REST and typing notices: with the whole user
};

boost::json::object renderMember(const ServiceModel& model, const boost::json::object& member, MemberForm form);

// A stored message as the service sends it, with its author, member, mentions, attachment
// addresses, time stamp from its id and, for a reply, the message it answers.
boost::json::object renderMessage(const ServiceModel& model, const boost::json::object& stored);

// A user record for any id, the signed-in account included; a user the world no longer knows is
// shown as the service shows deleted users.
boost::json::object renderUser(const ServiceModel& model, std::string_view id);

// A direct message as REST and channel events carry it: its recipients as whole users.
boost::json::object renderPrivateChannel(const ServiceModel& model, const boost::json::object& channel);

// {"user_id", "status", "client_status", "activities"}, or nothing for a user without presence.
std::optional<boost::json::object> renderPresence(const ServiceModel& model, std::string_view userID);

}  // namespace fakeservice
