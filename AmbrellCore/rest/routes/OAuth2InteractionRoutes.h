#pragma once

// OAuth2 self-information and the answers to interactions: the rows of EndpointRoute.h. In the webhook
// paths the first argument is the application's id and the second the interaction's token.
#define AMBRELL_OAUTH2_INTERACTION_ROUTES(ROUTE)                                                                        \
  ROUTE(getCurrentBotApplicationInformation, get, none, CallersType, "oauth2/applications/@me")                       \
  ROUTE(getCurrentAuthorizationInformation, get, none, CallersType, "oauth2/@me")                                     \
  ROUTE(createInteractionResponse, post, last, CallersType, "interactions/{1}/{2:token}/callback")                    \
  ROUTE(getOriginalInteractionResponse, get, none, CallersType, "webhooks/{1}/{2:token}/messages/@original")          \
  ROUTE(editOriginalInteractionResponse, patch, last, void, "webhooks/{1}/{2:token}/messages/@original")              \
  ROUTE(deleteOriginalInteractionResponse, delete_, none, void, "webhooks/{1}/{2:token}/messages/@original")          \
  ROUTE(createFollowupMessage, post, last, CallersType, "webhooks/{1}/{2:token}")                                     \
  ROUTE(getFollowupMessage, get, none, CallersType, "webhooks/{1}/{2:token}/messages/{3}")                            \
  ROUTE(editFollowupMessage, patch, last, void, "webhooks/{1}/{2:token}/messages/{3}")                                \
  ROUTE(deleteFollowupMessage, delete_, none, void, "webhooks/{1}/{2:token}/messages/{3}")
