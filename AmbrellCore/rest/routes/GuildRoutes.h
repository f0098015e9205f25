#pragma once

// A guild, its channel list, members, bans and roles: the rows of EndpointRoute.h. A channel that does
// not decode stays in the channel list as its error, so one unknown kind cannot hide the others.
#define AMBRELL_GUILD_ROUTES(ROUTE)                                                                                     \
  ROUTE(getGuild, get, none, Guild, "guilds/{1}")                                                                     \
  ROUTE(getGuildChannels, get, none, std::vector<DecodableThrowable<Channel>>, "guilds/{1}/channels")                 \
  ROUTE(getGuildRoles, get, none, std::vector<Role>, "guilds/{1}/roles")                                              \
  ROUTE(createGuild, post, last, CallersType, "guilds")                                                               \
  ROUTE(getGuildPreview, get, none, CallersType, "guilds/{1}/preview")                                                \
  ROUTE(editGuild, patch, last, void, "guilds/{1}")                                                                   \
  ROUTE(deleteGuild, delete_, none, void, "guilds/{1}")                                                               \
  ROUTE(createGuildChannel, post, last, CallersType, "guilds/{1}/channels")                                           \
  ROUTE(editGuildChannelPositions, patch, last, void, "guilds/{1}/channels")                                          \
  ROUTE(listActiveGuildThreads, get, none, CallersType, "guilds/{1}/threads/active")                                  \
  ROUTE(getGuildMember, get, none, CallersType, "guilds/{1}/members/{2}")                                             \
  ROUTE(listGuildMembers, get, none, CallersType, "guilds/{1}/members")                                               \
  ROUTE(searchGuildMembers, get, none, CallersType, "guilds/{1}/members/search")                                      \
  ROUTE(addGuildMember, put, last, CallersType, "guilds/{1}/members/{2}")                                             \
  ROUTE(editGuildMember, patch, last, void, "guilds/{1}/members/{2}")                                                 \
  ROUTE(editCurrentMember, patch, last, void, "guilds/{1}/members/@me")                                               \
  ROUTE(editCurrentUserNick, patch, last, void, "guilds/{1}/members/@me/nick")                                        \
  ROUTE(addGuildMemberRole, put, none, void, "guilds/{1}/members/{2}/roles/{3}")                                      \
  ROUTE(removeGuildMemberRole, delete_, none, void, "guilds/{1}/members/{2}/roles/{3}")                               \
  ROUTE(removeGuildMember, delete_, none, void, "guilds/{1}/members/{2}")                                             \
  ROUTE(getGuildBans, get, none, CallersType, "guilds/{1}/bans")                                                      \
  ROUTE(getGuildBan, get, none, CallersType, "guilds/{1}/bans/{2}")                                                   \
  ROUTE(createGuildBan, put, last, void, "guilds/{1}/bans/{2}")                                                       \
  ROUTE(removeGuildBan, delete_, none, void, "guilds/{1}/bans/{2}")                                                   \
  ROUTE(createGuildRole, post, last, CallersType, "guilds/{1}/roles")                                                 \
  ROUTE(editGuildRolePositions, patch, last, void, "guilds/{1}/roles")                                                \
  ROUTE(editGuildRole, patch, last, void, "guilds/{1}/roles/{2}")                                                     \
  ROUTE(editGuildMFALevel, post, last, CallersType, "guilds/{1}/mfa")                                                 \
  ROUTE(deleteGuildRole, delete_, none, void, "guilds/{1}/roles/{2}")
