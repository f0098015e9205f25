/*
 * Builds the JSON payloads that follow a successful identification, reading everything from the
 * ServiceModel and changing nothing in it. User accounts get a full READY plus a supplemental
 * payload with other people's presences; bots get a READY with guild stubs and then one full
 * object per guild. All four builders walk guildsOf() for the account, and the per-guild arrays
 * rely on that shared order to line up by position.
 */
#include "tests/fakeservice/gateway/ReadyPayloads.h"

#include <QByteArray>

#include <boost/json.hpp>

#include "tests/fakeservice/model/JsonAccess.h"
#include "tests/fakeservice/model/Rendering.h"

namespace fakeservice {

namespace json = boost::json;

namespace {

// A guild channel or direct message as the gateway carries it.
json::array channelsOf(const std::vector<json::object>& channels) {
  json::array result;
  for (const auto& channel : channels) result.push_back(channel);
  return result;
}

// The account must be a member of the guild, since its member entry is dereferenced for joined_at;
// callers pass guilds taken from guildsOf() for the same account.
json::object preloadedGuild(const Guild& guild, const std::string& accountID) {
  const auto& properties = guild.properties;
  // These three are optional in the properties. When absent they become an empty array or 0, so
  // the client always finds the fields.
  const auto* emojis = properties.if_contains("emojis");
  const auto* stickers = properties.if_contains("stickers");
  const auto* boosts = properties.if_contains("premium_subscription_count");
  return {{"id", guild.id()},
          {"version", 0},
          {"properties", properties},
          {"channels", channelsOf(guild.channels)},
          {"roles", guild.roles},
          {"emojis", emojis ? *emojis : json::array()},
          {"stickers", stickers ? *stickers : json::array()},
          {"threads", json::array()},
          {"guild_scheduled_events", json::array()},
          {"joined_at", textAt(*guild.member(accountID), "joined_at")},
          {"large", false},
          {"lazy", true},
          {"member_count", guild.members.size()},
          {"premium_subscription_count", boosts ? *boosts : json::value(0)},
          {"data_mode", "full"}};
}

// Gives an empty string for an account other than the model's current user, or when no settings
// are stored under key 1. The stored bytes are encoded because JSON text cannot carry arbitrary
// binary.
std::string settingsBase64(const ServiceModel& model, const std::string& accountID) {
  if (!model.isCurrentUser(accountID)) return {};
  const auto found = model.settings().find(1);
  if (found == model.settings().end()) return {};
  return QByteArray::fromStdString(found->second).toBase64().toStdString();
}

}  // namespace

json::object ReadyPayloads::user(const ServiceModel& model, const std::string& accountID, int version,
                                 const std::string& sessionID, const std::string& resumeURL) {
  // Private channels, read state entries and settings exist in the model for its current user
  // only; another account receives the same fields, but empty.
  const bool worldsAccount = model.isCurrentUser(accountID);
  json::array users;
  for (auto& user : model.usersSeenBy(accountID)) users.push_back(std::move(user));
  json::array guilds, mergedMembers;
  for (const Guild* guild : model.guildsOf(accountID)) {
    guilds.push_back(preloadedGuild(*guild, accountID));
    // One inner array per guild, holding just the account's own member, so merged_members[i]
    // belongs to guilds[i]. Flattening it would break that pairing.
    mergedMembers.push_back(json::array{renderMember(model, *guild->member(accountID), MemberForm::merged)});
  }
  json::array entries;
  if (worldsAccount)
    for (const auto& [channelID, entry] : model.readState()) entries.push_back(entry);

  return {{"v", version},
          {"user", model.account(accountID)},
          {"users", std::move(users)},
          {"guilds", std::move(guilds)},
          {"session_id", sessionID},
          {"session_type", "normal"},
          {"resume_gateway_url", resumeURL},
          {"user_settings_proto", settingsBase64(model, accountID)},
          {"private_channels", worldsAccount ? channelsOf(model.privateChannels()) : json::array()},
          {"merged_members", std::move(mergedMembers)},
          {"read_state", json::object{{"entries", std::move(entries)}, {"partial", false}, {"version", model.readStateVersion()}}},
          {"relationships", json::array()}};
}

// Presences and members are filled in pairs: entry j of a guild's presences describes the same
// person as entry j of its members. In a guild of three with the account itself, one member with a
// presence and one without, both lists hold one entry.
json::object ReadyPayloads::supplemental(const ServiceModel& model, const std::string& accountID) {
  json::array guildPresences, mergedMembers;
  for (const Guild* guild : model.guildsOf(accountID)) {
    json::array presences, members;
    for (const auto& member : guild->members) {
      const std::string userID = textAt(member, "user_id");
      // The account's own member is already in the merged_members of READY.
      if (userID == accountID) continue;
      if (auto presence = renderPresence(model, userID)) {
        presences.push_back(std::move(*presence));
        members.push_back(renderMember(model, member, MemberForm::merged));
      }
    }
    // Pushed even when empty, because a skipped guild would shift every later one to the wrong
    // position.
    guildPresences.push_back(std::move(presences));
    mergedMembers.push_back(std::move(members));
  }
  json::array friends;
  if (model.isCurrentUser(accountID))
    for (const auto& friendID : model.friends())
      if (auto presence = renderPresence(model, friendID)) friends.push_back(std::move(*presence));

  return {{"merged_presences", json::object{{"guilds", std::move(guildPresences)}, {"friends", std::move(friends)}}},
          {"merged_members", std::move(mergedMembers)},
          {"lazy_private_channels", json::array()},
          {"guilds", json::array()}};
}

json::object ReadyPayloads::bot(const ServiceModel& model, const std::string& accountID, int version,
                                const std::string& sessionID, const std::string& resumeURL, const json::value& shard) {
  json::object user = renderUser(model, accountID);
  user["bot"] = true;
  json::array guilds;
  // Only stubs marked unavailable; the contents follow in the objects from botGuildCreates(),
  // which cover the same guilds.
  for (const Guild* guild : model.guildsOf(accountID))
    guilds.push_back(json::object{{"id", guild->id()}, {"unavailable", true}});
  json::object ready{{"v", version},
                     {"user", std::move(user)},
                     {"guilds", std::move(guilds)},
                     {"session_id", sessionID},
                     {"resume_gateway_url", resumeURL},
                     {"application", json::object{{"id", accountID}, {"flags", 0}}}};
  // The shard value is passed back unchanged, and the field is left out entirely when it is null.
  if (!shard.is_null()) ready["shard"] = shard;
  return ready;
}

std::vector<json::object> ReadyPayloads::botGuildCreates(const ServiceModel& model, const std::string& accountID) {
  std::vector<json::object> creates;
  for (const Guild* guild : model.guildsOf(accountID)) {
    // Starts from a copy of the properties, so they sit at the top level here, whereas
    // preloadedGuild() nests them under their own key. The assignments below add to that copy or
    // replace fields of the same name.
    json::object create = guild->properties;
    create["channels"] = channelsOf(guild->channels);
    create["roles"] = guild->roles;
    create["joined_at"] = textAt(*guild->member(accountID), "joined_at");
    create["member_count"] = guild->members.size();
    // Reverses the unavailable mark that the stub in the bot's READY carried for this guild.
    create["unavailable"] = false;
    creates.push_back(std::move(create));
  }
  return creates;
}

}  // namespace fakeservice
