/*
 * Makes the people of the generated world and turns them into the user and member records that
 * frames carry. makePeople settles a person's names, avatar and flags once, and readyUser and
 * messageUser only copy them, so a person looks the same in each user record. memberObject instead
 * draws roles, nickname and dates anew on each call, so two member records of one person can
 * differ.
 */
#include "bench/data/People.h"

#include <boost/json/array.hpp>

namespace tarnwick::bench {

namespace {

// Zero stands three times among the eight entries to make it more frequent. The last entry is
// 4194304 + 64, two of the other values combined.
constexpr int64_t kFlagChoices[] = {0, 0, 0, 64, 128, 256, 4194304, 4194368};

// A missing text becomes an explicit null, so the key stays in the record.
boost::json::value nullable(const std::optional<std::string>& text) {
  return text ? boost::json::value(*text) : boost::json::value(nullptr);
}

}  // namespace

std::vector<Person> makePeople(RandomSource& random, Snowflakes& ids, std::size_t count) {
  std::vector<Person> people;
  people.reserve(count);
  for (std::size_t index = 0; index < count; ++index) {
    Person person;
    person.id = ids.random(random);
    person.username = name(random, '_') + std::to_string(random.below(1000));
    if (random.chance(0.7)) person.global_name = name(random, ' ');
    // About one person in five has no avatar. Of the others a tenth get the "a_" prefix, which
    // marks an animated picture.
    if (random.chance(0.8)) person.avatar = (random.chance(0.1) ? "a_" : "") + random.hex(32);
    person.public_flags = kFlagChoices[random.below(std::size(kFlagChoices))];
    person.bot = random.chance(0.03);
    people.push_back(std::move(person));
  }
  return people;
}

boost::json::object readyUser(const Person& person) {
  boost::json::object user{{"username", person.username},
                           {"public_flags", person.public_flags},
                           {"primary_guild", nullptr},
                           {"id", person.id},
                           {"global_name", nullable(person.global_name)},
                           {"discriminator", person.bot ? "4821" : "0"},
                           {"collectibles", nullptr},
                           {"clan", nullptr},
                           {"avatar_decoration_data", nullptr},
                           {"avatar", nullable(person.avatar)}};
  // The key is written for bots only; its absence means an ordinary user.
  if (person.bot) user["bot"] = true;
  return user;
}

boost::json::object messageUser(const Person& person) {
  boost::json::object user = readyUser(person);
  user["flags"] = person.public_flags;
  user["banner"] = nullptr;
  user["accent_color"] = nullptr;
  user["banner_color"] = nullptr;
  return user;
}

boost::json::object memberObject(RandomSource& random, const std::vector<std::string>& guildRoleIDs,
                                 const Person& person, MemberUser user) {
  boost::json::array roles;
  // The count is capped by the roles after the first, so a guild with 4 roles gives at most 3.
  // With one role or none it is 0, which also keeps the size - 1 below from wrapping around.
  const auto roleCount = guildRoleIDs.size() > 1 ? random.skewed(0, std::min<int64_t>(6, guildRoleIDs.size() - 1)) : 0;
  // The first role is the guild's @everyone, which member records never list.
  for (int64_t index = 0; index < roleCount; ++index) {
    // With 4 roles, below(3) gives 0 to 2, and adding 1 turns that into indexes 1 to 3.
    roles.push_back(boost::json::value(guildRoleIDs[1 + random.below(guildRoleIDs.size() - 1)]));
  }
  boost::json::object member{{"roles", std::move(roles)},
                             {"premium_since", random.chance(0.05) ? boost::json::value(randomDate(random)) : nullptr},
                             {"pending", false},
                             {"nick", random.chance(0.2) ? boost::json::value(name(random, ' ')) : nullptr},
                             {"mute", false},
                             {"joined_at", randomDate(random)},
                             {"flags", random.chance(0.1) ? 2 : 0},
                             {"deaf", false},
                             {"communication_disabled_until", nullptr},
                             {"banner", nullptr},
                             {"avatar", nullptr}};
  // MemberUser::none matches neither test and leaves the record without a user, for callers that
  // name the person elsewhere.
  if (user == MemberUser::embedded) member["user"] = messageUser(person);
  else if (user == MemberUser::byID) member["user_id"] = person.id;
  return member;
}

}  // namespace tarnwick::bench
