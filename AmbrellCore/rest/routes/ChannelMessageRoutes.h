#pragma once

// Channel messages: the rows of EndpointRoute.h. Reading pages, sending with files and the read
// acknowledgement are written out in DiscordREST.
#define AMBRELL_CHANNEL_MESSAGE_ROUTES(ROUTE)                                                  \
  ROUTE(deleteMsg, delete_, none, void, "channels/{1}/messages/{2}")                           \
  ROUTE(typingStart, post, none, void, "channels/{1}/typing")                                  \
  ROUTE(editChannel, patch, last, void, "channels/{1}")                                        \
  ROUTE(createMessage, post, last, CallersType, "channels/{1}/messages")                       \
  ROUTE(crosspostMessage, post, last, CallersType, "channels/{1}/messages/{2}/crosspost")      \
  ROUTE(editMessage, patch, last, void, "channels/{1}/messages/{2}")                           \
  ROUTE(bulkDeleteMessages, post, last, CallersType, "channels/{1}/messages/bulk-delete")
