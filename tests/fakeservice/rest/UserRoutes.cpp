/*
 * Answers requests about the caller's account: its user record and profiles, its guilds and its
 * direct messages, and logging out. Handlers work on the account that the token signs in, which
 * need not be the world's own. Reads go straight to the model, while leaving a guild or opening a
 * direct message as the world's own account goes through the world's events. A further account has
 * no direct messages here and leaves guilds without an event.
 */
#include <algorithm>

#include <boost/json.hpp>

#include "tests/fakeservice/WorldEvents.h"
#include "tests/fakeservice/model/JsonAccess.h"
#include "tests/fakeservice/model/Rendering.h"
#include "tests/fakeservice/rest/Arguments.h"
#include "tests/fakeservice/rest/RestServer.h"
#include "tests/fakeservice/rest/Routes.h"
#include "tests/fakeservice/rest/ServiceErrors.h"

namespace fakeservice {

namespace json = boost::json;

namespace {

// The permissions the account holds in a guild: all of them as its owner, otherwise those of
// @everyone (the role whose id is the guild's) and of its roles together.
std::string permissionsIn(const std::string& accountID, const Guild& guild) {
  // The owner's value is 2^51 - 1, so bits 0 to 50 are all set whatever the roles say.
  if (textAt(guild.properties, "owner_id") == accountID) return "2251799813685247";
  const auto* member = guild.member(accountID);
  // Roles only add bits: 1024 from one and 2048 from another give 3072. A role whose permissions
  // can't be parsed adds nothing.
  uint64_t permissions = 0;
  for (const auto& value : guild.roles) {
    const auto& role = value.get_object();
    const std::string id = textAt(role, "id");
    bool held = id == guild.id();
    // Without a member record only the role with the guild's own id counts, as there is no role
    // list to search.
    if (member)
      for (const auto& roleID : member->at("roles").get_array()) held = held || roleID.get_string() == id;
    if (held) permissions |= snowflake::parse(textAt(role, "permissions")).value_or(0);
  }
  return std::to_string(permissions);
}

HttpReply currentUser(RestCall& call) {
  return HttpReply::json(200, call.model.account(call.accountID));
}

// "@me" in a user path names the account.
std::string userIDIn(RestCall& call) {
  const std::string id = call.captures[0].toStdString();
  return id == "@me" ? call.accountID : id;
}

HttpReply user(RestCall& call) {
  const auto user = call.model.user(userIDIn(call));
  if (!user) return errors::unknownUser();
  return HttpReply::json(200, *user);
}

HttpReply profile(RestCall& call) {
  const std::string userID = userIDIn(call);
  const auto user = call.model.user(userID);
  if (!user) return errors::unknownUser();
  // Read only once the user is known to exist, so an unknown user gets the 404 whatever the query
  // says.
  const auto guildID = idArgument(call.request, QStringLiteral("guild_id"));

  json::object profile{{"user", *user},
                       {"connected_accounts", json::array()},
                       {"premium_since", nullptr},
                       {"premium_type", user->contains("premium_type") ? user->at("premium_type") : json::value(0)},
                       {"premium_guild_since", nullptr},
                       {"user_profile", json::object{{"bio", textAt(*user, "bio")}}}};
  // The key is present only when asked for. A guild counts when both accounts are members, and a
  // look at one's own profile gives an empty list.
  if (flagArgument(call.request, QStringLiteral("with_mutual_guilds"))) {
    json::array mutual;
    for (const auto& guild : call.model.guilds())
      if (const auto* member = guild.member(userID); member && guild.member(call.accountID) && userID != call.accountID)
        mutual.push_back(json::object{{"id", guild.id()}, {"nick", member->contains("nick") ? member->at("nick") : json::value()}});
    profile["mutual_guilds"] = std::move(mutual);
  }
  // An unknown guild, or one the user isn't in, is no error: the profile is sent without
  // "guild_member".
  if (guildID)
    if (const Guild* guild = call.model.guild(std::to_string(*guildID)))
      if (const auto* member = guild->member(userID)) profile["guild_member"] = renderMember(call.model, *member, MemberForm::withUser);
  return HttpReply::json(200, profile);
}

// The account's guilds in id order, paged like the service pages them.
HttpReply guilds(RestCall& call) {
  const auto before = idArgument(call.request, QStringLiteral("before"));
  const auto after = idArgument(call.request, QStringLiteral("after"));
  const int limit = numberArgument(call.request, QStringLiteral("limit"), 200, 1, 200);
  std::vector<const Guild*> sorted = call.model.guildsOf(call.accountID);
  // Ids are compared as numbers, since as text "9" would sort after "10".
  const auto idOf = [](const Guild* guild) { return snowflake::parse(guild->id()).value_or(0); };
  std::sort(sorted.begin(), sorted.end(), [&](const Guild* left, const Guild* right) { return idOf(left) < idOf(right); });
  // Both bounds are exclusive, so a client can pass the last id it saw without getting that guild
  // again.
  std::erase_if(sorted, [&](const Guild* guild) { return (before && idOf(guild) >= *before) || (after && idOf(guild) <= *after); });
  if (std::ssize(sorted) > limit) {
    // With "before" alone the page is the end nearest to it. For ids 10, 20, 30, 40 and a limit of
    // 2, before=40 leaves 10, 20, 30 and keeps 20, 30; without it the first two, 10 and 20, are
    // kept.
    if (before && !after) sorted.erase(sorted.begin(), sorted.end() - limit);
    else sorted.resize(std::size_t(limit));
  }
  json::array result;
  for (const Guild* guild : sorted) {
    const auto& properties = guild->properties;
    result.push_back(json::object{{"id", guild->id()},
                                  {"name", properties.at("name")},
                                  {"icon", properties.contains("icon") ? properties.at("icon") : json::value()},
                                  {"owner", textAt(properties, "owner_id") == call.accountID},
                                  {"permissions", permissionsIn(call.accountID, *guild)},
                                  {"features", properties.at("features")}});
  }
  return HttpReply::json(200, result);
}

HttpReply guildMember(RestCall& call) {
  const Guild* guild = call.model.guild(call.captures[0].toStdString());
  // A guild the account isn't in gets the same 404 as one that doesn't exist. The check also makes
  // it sound to dereference the member below.
  if (!guild || !guild->member(call.accountID)) return errors::unknownGuild();
  return HttpReply::json(200, renderMember(call.model, *guild->member(call.accountID), MemberForm::withUser));
}

HttpReply leaveGuild(RestCall& call) {
  const std::string guildID = call.captures[0].toStdString();
  const Guild* guild = call.model.guild(guildID);
  if (!guild || !guild->member(call.accountID)) return errors::unknownGuild();
  // An owner can't leave, and this must be settled before either way of leaving below changes the
  // world.
  if (textAt(guild->properties, "owner_id") == call.accountID) return errors::invalidGuild();
  if (!call.model.isCurrentUser(call.accountID)) {
    // The world's events reach every session, so a further account leaves without one.
    std::erase_if(call.model.guild(guildID)->members,
                  [&](const json::object& member) { return textAt(member, "user_id") == call.accountID; });
    return HttpReply::noContent();
  }
  call.server.world().removeGuild(guildID, false);
  return HttpReply::noContent();
}

// The direct messages are the world's own account's.
HttpReply privateChannels(RestCall& call) {
  json::array result;
  if (call.model.isCurrentUser(call.accountID))
    for (const auto& channel : call.model.privateChannels()) result.push_back(renderPrivateChannel(call.model, channel));
  return HttpReply::json(200, result);
}

// Refused for a further account before the body is read, in line with privateChannels, which gives
// such an account an empty list.
HttpReply openPrivateChannel(RestCall& call) {
  if (!call.model.isCurrentUser(call.accountID)) return errors::missingPermissions();
  const json::object body = objectBody(call.request.body);
  // Both forms of the request feed one list: "recipient_id" first, then the entries of
  // "recipients". Entries that aren't strings are skipped.
  std::vector<std::string> recipients;
  if (const std::string single = textAt(body, "recipient_id"); !single.empty()) recipients.push_back(single);
  if (const auto* many = body.if_contains("recipients"); many && many->is_array())
    for (const auto& id : many->get_array())
      if (id.is_string()) recipients.emplace_back(id.get_string());
  const auto channel = call.server.world().openPrivateChannel(recipients);
  if (!channel) return errors::unknownUser();
  return HttpReply::json(200, *channel);
}

// Logging out ends the token for good: REST refuses it and its gateway sessions end.
HttpReply logOut(RestCall& call) {
  objectBody(call.request.body);
  // Revoked before the sessions end, so a client that reconnects as soon as it is closed already
  // finds its token refused.
  call.model.revokeToken(call.token);
  call.server.endSessions(call.token);
  return HttpReply::noContent();
}

}  // namespace

void addUserRoutes(RouteTable& api) {
  // Must stay ahead of "users/{}", which also fits this path: the first match wins, and that route
  // would answer from the model's user lookup instead of its account record.
  api.add("GET", QStringLiteral("users/@me"), currentUser);
  api.add("GET", QStringLiteral("users/@me/guilds"), guilds);
  api.add("GET", QStringLiteral("users/@me/guilds/{}/member"), guildMember);
  api.add("DELETE", QStringLiteral("users/@me/guilds/{}"), leaveGuild);
  api.add("GET", QStringLiteral("users/@me/channels"), privateChannels);
  api.add("POST", QStringLiteral("users/@me/channels"), openPrivateChannel);
  api.add("GET", QStringLiteral("users/{}"), user);
  api.add("GET", QStringLiteral("users/{}/profile"), profile);
  api.add("POST", QStringLiteral("auth/logout"), logOut);
}

}  // namespace fakeservice
