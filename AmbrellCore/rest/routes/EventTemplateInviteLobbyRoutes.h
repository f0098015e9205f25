#pragma once

// Scheduled events, guild templates, invites and lobbies: the rows of EndpointRoute.h. Resolving an
// invite is written out in DiscordREST.
#define AMBRELL_EVENT_TEMPLATE_INVITE_LOBBY_ROUTES(ROUTE)                                         \
  ROUTE(listScheduledEventsforGuild, get, none, CallersType, "guilds/{1}/scheduled-events")       \
  ROUTE(createGuildScheduledEvent, post, last, CallersType, "guilds/{1}/scheduled-events")        \
  ROUTE(getGuildScheduledEvent, get, none, CallersType, "guilds/{1}/scheduled-events/{2}")        \
  ROUTE(editGuildScheduledEvent, patch, last, void, "guilds/{1}/scheduled-events/{2}")            \
  ROUTE(deleteGuildScheduledEvent, delete_, none, void, "guilds/{1}/scheduled-events/{2}")        \
  ROUTE(getGuildScheduledEventUsers, get, none, CallersType, "guilds/{1}/scheduled-events/{2}/users") \
  ROUTE(getGuildTemplate, get, none, CallersType, "guilds/templates/{1}")                         \
  ROUTE(createGuildfromGuildTemplate, post, last, CallersType, "guilds/templates/{1}")            \
  ROUTE(getGuildTemplates, get, none, CallersType, "guilds/{1}/templates")                        \
  ROUTE(createGuildTemplate, post, last, CallersType, "guilds/{1}/templates")                     \
  ROUTE(syncGuildTemplate, put, last, CallersType, "guilds/{1}/templates/{2}")                    \
  ROUTE(editGuildTemplate, patch, last, void, "guilds/{1}/templates/{2}")                         \
  ROUTE(deleteGuildTemplate, delete_, none, void, "guilds/{1}/templates/{2}")                     \
  ROUTE(getInvite, get, none, CallersType, "invites/{1}")                                         \
  ROUTE(deleteInvite, delete_, none, void, "invites/{1}")                                         \
  ROUTE(createLobby, post, last, CallersType, "lobbies")                                          \
  ROUTE(updateLobby, patch, last, void, "lobbies/{1}")                                            \
  ROUTE(deleteLobby, delete_, none, void, "lobbies/{1}")                                          \
  ROUTE(updateLobbyMember, patch, last, void, "lobbies/{1}/members/{2}")                          \
  ROUTE(createLobbySearch, post, last, CallersType, "lobbies/search")                             \
  ROUTE(sendLobbyData, post, last, CallersType, "lobbies/{1}/send")
