#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <boost/json/object.hpp>

#include "bench/data/RandomSource.h"
#include "bench/data/ServiceText.h"

namespace tarnwick::bench {

// One user of the generated world.
struct Person {
  std::string id;
  std::string username;
  std::optional<std::string> global_name;
  std::optional<std::string> avatar;
  int64_t public_flags = 0;
  bool bot = false;
};

std::vector<Person> makePeople(RandomSource& random, Snowflakes& ids, std::size_t count);

// The user object of READY's `users`.
boost::json::object readyUser(const Person& person);
// The fuller user object of messages, members and typing notices.
boost::json::object messageUser(const Person& person);

// How a member record names its user: embedded (typing notices, member updates), by `user_id` (READY's
// member lists), or not at all (a message's author's member record).
enum class MemberUser { embedded, byID, none };

// A member record of a guild whose roles are `guildRoleIDs`.
boost::json::object memberObject(RandomSource& random, const std::vector<std::string>& guildRoleIDs,
                                 const Person& person, MemberUser user);

}  // namespace tarnwick::bench
