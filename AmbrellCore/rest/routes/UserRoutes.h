#pragma once

// Users: the rows of EndpointRoute.h. The profile, the guild list and the log-out are written out in
// DiscordREST.
#define AMBRELL_USER_ROUTES(ROUTE)                                                                           \
  ROUTE(getCurrentUser, get, none, User, "users/@me")                                                        \
  ROUTE(getUser, get, none, User, "users/{1}")                                                               \
  ROUTE(getGuildMember, get, none, Member, "users/@me/guilds/{1}/member")                                    \
  ROUTE(leaveGuild, delete_, none, void, "users/@me/guilds/{1}")                                             \
  ROUTE(editCurrentUser, patch, last, void, "users/@me")                                                     \
  ROUTE(createDM, post, last, CallersType, "users/@me/channels")                                             \
  ROUTE(createGroupDM, post, last, CallersType, "users/@me/channels")                                        \
  ROUTE(getUserConnections, get, none, CallersType, "users/@me/connections")                                 \
  ROUTE(getUserApplicationRoleConnection, get, none, CallersType, "users/@me/applications/{1}/role-connection") \
  ROUTE(updateUserApplicationRoleConnection, put, last, CallersType, "users/@me/applications/{1}/role-connection")
