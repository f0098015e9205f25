#pragma once

// An application's achievements, commands (global and per guild) with their permissions, and its
// role-connection metadata: the rows of EndpointRoute.h.
#define AMBRELL_APPLICATION_ROUTES(ROUTE)                                                                               \
  ROUTE(getAchievements, get, none, CallersType, "applications/{1}/achievements")                                     \
  ROUTE(getAchievement, get, none, CallersType, "applications/{1}/achievements/{2}")                                  \
  ROUTE(createAchievement, post, last, CallersType, "applications/{1}/achievements")                                  \
  ROUTE(updateAchievement, patch, last, void, "applications/{1}/achievements/{2}")                                    \
  ROUTE(deleteAchievement, delete_, none, void, "applications/{1}/achievements/{2}")                                  \
  ROUTE(updateUserAchievement, put, last, CallersType, "users/{1}/applications/{2}/achievements/{3}")                 \
  ROUTE(getUserAchievements, get, none, CallersType, "users/@me/applications/{1}/achievements")                       \
  ROUTE(getGlobalApplicationCommands, get, none, CallersType, "applications/{1}/commands")                            \
  ROUTE(createGlobalApplicationCommand, post, last, CallersType, "applications/{1}/commands")                         \
  ROUTE(getGlobalApplicationCommand, get, none, CallersType, "applications/{1}/commands/{2}")                         \
  ROUTE(editGlobalApplicationCommand, patch, last, void, "applications/{1}/commands/{2}")                             \
  ROUTE(deleteGlobalApplicationCommand, delete_, none, void, "applications/{1}/commands/{2}")                         \
  ROUTE(bulkOverwriteGlobalApplicationCommands, put, last, CallersType, "applications/{1}/commands")                  \
  ROUTE(getGuildApplicationCommands, get, none, CallersType, "applications/{1}/guilds/{2}/commands")                  \
  ROUTE(createGuildApplicationCommand, post, last, CallersType, "applications/{1}/guilds/{2}/commands")               \
  ROUTE(getGuildApplicationCommand, get, none, CallersType, "applications/{1}/guilds/{2}/commands/{3}")               \
  ROUTE(editGuildApplicationCommand, patch, last, void, "applications/{1}/guilds/{2}/commands/{3}")                   \
  ROUTE(deleteGuildApplicationCommand, delete_, none, void, "applications/{1}/guilds/{2}/commands/{3}")               \
  ROUTE(bulkOverwriteGuildApplicationCommands, put, last, CallersType, "applications/{1}/guilds/{2}/commands")        \
  ROUTE(getGuildApplicationCommandPermissions, get, none, CallersType,                                                \
        "applications/{1}/guilds/{2}/commands/permissions")                                                           \
  ROUTE(getApplicationCommandPermissions, get, none, CallersType,                                                     \
        "applications/{1}/guilds/{2}/commands/{3}/permissions")                                                       \
  ROUTE(editApplicationCommandPermissions, put, last, CallersType,                                                    \
        "applications/{1}/guilds/{2}/commands/{3}/permissions")                                                       \
  ROUTE(batchEditApplicationCommandPermissions, put, last, CallersType,                                               \
        "applications/{1}/guilds/{2}/commands/permissions")                                                           \
  ROUTE(getApplicationRoleConnectionMetadataRecords, get, none, CallersType,                                          \
        "applications/{1}/role-connections/metadata")                                                                 \
  ROUTE(updateApplicationRoleConnectionMetadataRecords, put, last, CallersType,                                       \
        "applications/{1}/role-connections/metadata")
