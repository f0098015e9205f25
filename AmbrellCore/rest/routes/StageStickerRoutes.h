#pragma once

// Stage instances, stickers and a guild's stickers: the rows of EndpointRoute.h. The sticker-pack list
// is written out in DiscordREST.
#define AMBRELL_STAGE_STICKER_ROUTES(ROUTE)                                                                             \
  ROUTE(createStageInstance, post, last, CallersType, "stage-instances")                                              \
  ROUTE(getStageInstance, get, none, CallersType, "stage-instances/{1}")                                              \
  ROUTE(editStageInstance, patch, last, void, "stage-instances/{1}")                                                  \
  ROUTE(deleteStageInstance, delete_, none, void, "stage-instances/{1}")                                              \
  ROUTE(getSticker, get, none, CallersType, "stickers/{1}")                                                           \
  ROUTE(listGuildStickers, get, none, CallersType, "guilds/{1}/stickers")                                             \
  ROUTE(getGuildSticker, get, none, CallersType, "guilds/{1}/stickers/{2}")                                           \
  ROUTE(createGuildSticker, post, last, CallersType, "guilds/{1}/stickers")                                           \
  ROUTE(editGuildSticker, patch, last, void, "guilds/{1}/stickers/{2}")                                               \
  ROUTE(deleteGuildSticker, delete_, none, void, "guilds/{1}/stickers/{2}")
