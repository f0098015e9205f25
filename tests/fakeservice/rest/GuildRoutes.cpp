/*
 * Answers GET requests for a guild, its channels and roles, and for an invite, from the model.
 * addGuildRoutes binds the handlers to their paths; each takes the id or code from the first
 * capture, looks it up and replies with JSON, leaving the model unchanged. An unknown guild leaves
 * through a thrown RouteError, an unknown invite as a returned reply.
 */
#include <boost/json.hpp>

#include "tests/fakeservice/model/JsonAccess.h"
#include "tests/fakeservice/model/Rendering.h"
#include "tests/fakeservice/rest/Arguments.h"
#include "tests/fakeservice/rest/Routes.h"
#include "tests/fakeservice/rest/ServiceErrors.h"

namespace fakeservice {

namespace json = boost::json;

namespace {

// Throws instead of returning null, so handlers can use the guild at once. The reference points
// into the model.
const Guild& requireGuild(RestCall& call) {
  const Guild* guild = call.model.guild(call.captures[0].toStdString());
  if (!guild) throw RouteError{errors::unknownGuild()};
  return *guild;
}

HttpReply guild(RestCall& call) {
  const Guild& guild = requireGuild(call);
  // A copy, because the roles and the empty lists below belong in the reply and not in the stored
  // properties.
  json::object result = guild.properties;
  result["roles"] = guild.roles;
  if (!result.contains("emojis")) result["emojis"] = json::array();
  if (!result.contains("stickers")) result["stickers"] = json::array();
  return HttpReply::json(200, result);
}

HttpReply guildChannels(RestCall& call) {
  json::array channels;
  for (const auto& channel : requireGuild(call).channels) channels.push_back(channel);
  return HttpReply::json(200, channels);
}

HttpReply guildRoles(RestCall& call) {
  return HttpReply::json(200, requireGuild(call).roles);
}

// An invite with its guild and channel in short form; the counts and the expiry only when asked.
HttpReply invite(RestCall& call) {
  const auto* invite = call.model.invite(call.captures[0].toStdString());
  if (!invite) return errors::unknownInvite();
  // Neither lookup is tested: the world loader refuses invites whose guild or channel does not
  // exist.
  const Guild& guild = *call.model.guild(textAt(*invite, "guild_id"));
  const auto channel = call.model.channel(textAt(*invite, "channel_id"));
  const auto& properties = guild.properties;
  // A key the guild lacks comes out as null, so the short form has the same fields for every
  // guild. name and features are read with at(), which throws when the key is absent, and rely on
  // the loader to have made sure of them.
  const auto property = [&](const char* key) { return properties.contains(key) ? properties.at(key) : json::value(); };

  json::object result{{"type", 0},
                      {"code", textAt(*invite, "code")},
                      {"guild_id", guild.id()},
                      {"guild", json::object{{"id", guild.id()},
                                             {"name", properties.at("name")},
                                             {"icon", property("icon")},
                                             {"splash", property("splash")},
                                             {"banner", property("banner")},
                                             {"description", property("description")},
                                             {"features", properties.at("features")},
                                             {"verification_level", property("verification_level")},
                                             {"nsfw_level", property("nsfw_level")},
                                             {"premium_subscription_count", property("premium_subscription_count")}}},
                      {"channel", json::object{{"id", textAt(*channel->channel, "id")},
                                               {"type", channel->channel->at("type")},
                                               {"name", channel->channel->contains("name") ? channel->channel->at("name") : json::value()}}}};
  if (const std::string inviter = textAt(*invite, "inviter_id"); !inviter.empty()) result["inviter"] = renderUser(call.model, inviter);
  // When asked for, an invite without an expiry says null; when not, the key is left out.
  if (flagArgument(call.request, QStringLiteral("with_expiration")))
    result["expires_at"] = invite->contains("expires_at") ? invite->at("expires_at") : json::value();
  if (flagArgument(call.request, QStringLiteral("with_counts"))) {
    int online = 0;
    for (const auto& member : guild.members) {
      // Online means a presence that is neither offline nor invisible; a member for whom
      // renderPresence gives nothing counts only as a member. Rendered as idle, dnd and offline,
      // three members give 3 and 2.
      const auto presence = renderPresence(call.model, textAt(member, "user_id"));
      if (presence && textAt(*presence, "status") != "offline" && textAt(*presence, "status") != "invisible") ++online;
    }
    result["approximate_member_count"] = guild.members.size();
    result["approximate_presence_count"] = online;
  }
  return HttpReply::json(200, result);
}

}  // namespace

void addGuildRoutes(RouteTable& api) {
  api.add("GET", QStringLiteral("guilds/{}"), guild);
  api.add("GET", QStringLiteral("guilds/{}/channels"), guildChannels);
  api.add("GET", QStringLiteral("guilds/{}/roles"), guildRoles);
  api.add("GET", QStringLiteral("invites/{}"), invite);
}

}  // namespace fakeservice
