/*
 * Turns the arguments of the profile, guild-list and log-out calls into a query or JSON body and
 * passes them to getReq or postReq, whose task goes back to the caller unawaited.
 */
#include "AmbrellCore/rest/DiscordREST.h"
#include "AmbrellCore/rest/bodies/LogOut.h"

namespace ambrell {

QCoro::Task<UserProfile> DiscordREST::getProfile(std::string user, bool mutualGuilds, std::optional<std::string> guildID) {
  // The flag is sent even when false, as the text "false"; guild_id is added only when given.
  std::vector<QueryItem> query{{"with_mutual_guilds", mutualGuilds ? "true" : "false"}};
  if (guildID) query.push_back({"guild_id", std::move(guildID)});
  return getReq<UserProfile>(APIPath::route("users/{1}/profile", {user}), std::move(query));
}

QCoro::Task<std::vector<PartialGuild>> DiscordREST::getGuilds(std::optional<std::string> before,
                                                              std::optional<std::string> after,
                                                              std::optional<int> limit) {
  // Absent arguments add no item: a limit of 50 alone gives just limit=50, and none at all leaves
  // the query empty.
  std::vector<QueryItem> query;
  if (before) query.push_back({"before", std::move(before)});
  if (after) query.push_back({"after", std::move(after)});
  if (limit) query.push_back({"limit", std::to_string(*limit)});
  return getReq<std::vector<PartialGuild>>("users/@me/guilds", std::move(query));
}

QCoro::Task<void> DiscordREST::logOut(std::optional<std::string> provider, std::optional<std::string> voipProvider) {
  return postReq("auth/logout", LogOut{std::move(provider), std::move(voipProvider)});
}

QCoro::Task<std::optional<User>> DiscordREST::changeCurUserPW([[maybe_unused]] Secret oldPW,
                                                              [[maybe_unused]] Secret newPW) {
  co_return std::nullopt;
}

}  // namespace ambrell
