#pragma once

// The signed-in account's direct-message channels, a guild's emojis, the gateway address, and the
// guild's prune, voice regions, invites, integrations, widget, vanity address, welcome screen and voice
// states: the rows of EndpointRoute.h. The widget image is a PNG, so it comes back as its bytes.
#define AMBRELL_GUILD_EXTRA_ROUTES(ROUTE)                                                                               \
  ROUTE(getDMs, get, none, std::vector<DecodableThrowable<Channel>>, "users/@me/channels")                            \
  ROUTE(listGuildEmojis, get, none, CallersType, "guilds/{1}/emojis")                                                 \
  ROUTE(getGuildEmoji, get, none, CallersType, "guilds/{1}/emojis/{2}")                                               \
  ROUTE(createGuildEmoji, post, last, CallersType, "guilds/{1}/emojis")                                               \
  ROUTE(editGuildEmoji, patch, last, void, "guilds/{1}/emojis/{2}")                                                   \
  ROUTE(deleteGuildEmoji, delete_, none, void, "guilds/{1}/emojis/{2}")                                               \
  ROUTE(getGateway, get, none, CallersType, "gateway")                                                                \
  ROUTE(getGatewayBot, get, none, CallersType, "gateway/bot")                                                         \
  ROUTE(getGuildPruneCount, get, none, CallersType, "guilds/{1}/prune")                                               \
  ROUTE(beginGuildPrune, post, last, CallersType, "guilds/{1}/prune")                                                 \
  ROUTE(getGuildVoiceRegions, get, none, CallersType, "guilds/{1}/regions")                                           \
  ROUTE(getGuildInvites, get, none, CallersType, "guilds/{1}/invites")                                                \
  ROUTE(getGuildIntegrations, get, none, CallersType, "guilds/{1}/integrations")                                      \
  ROUTE(deleteGuildIntegration, delete_, none, void, "guilds/{1}/integrations/{2}")                                   \
  ROUTE(getGuildWidgetSettings, get, none, CallersType, "guilds/{1}/widget")                                          \
  ROUTE(editGuildWidget, patch, last, void, "guilds/{1}/widget")                                                      \
  ROUTE(getGuildWidget, get, none, CallersType, "guilds/{1}/widget.json")                                             \
  ROUTE(getGuildVanityURL, get, none, CallersType, "guilds/{1}/vanity-url")                                           \
  ROUTE(getGuildWidgetImage, get, none, QByteArray, "guilds/{1}/widget.png")                                          \
  ROUTE(getGuildWelcomeScreen, get, none, CallersType, "guilds/{1}/welcome-screen")                                   \
  ROUTE(editGuildWelcomeScreen, patch, last, void, "guilds/{1}/welcome-screen")                                       \
  ROUTE(editCurrentUserVoiceState, patch, last, void, "guilds/{1}/voice-states/@me")                                  \
  ROUTE(editUserVoiceState, patch, last, void, "guilds/{1}/voice-states/{2}")
