#pragma once

// Webhooks: the rows of EndpointRoute.h. In the "webhooks/" paths the first argument is the webhook's
// id and the second its token. The Slack- and GitHub-compatible executions differ from the plain one
// only by the path suffixes "/slack" and "/github".
#define AMBRELL_WEBHOOK_ROUTES(ROUTE)                                                                                   \
  ROUTE(createWebhook, post, last, CallersType, "channels/{1}/webhooks")                                              \
  ROUTE(getChannelWebhooks, get, none, CallersType, "channels/{1}/webhooks")                                          \
  ROUTE(getGuildWebhooks, get, none, CallersType, "guilds/{1}/webhooks")                                              \
  ROUTE(getWebhook, get, none, CallersType, "webhooks/{1}")                                                           \
  ROUTE(getWebhookwithToken, get, none, CallersType, "webhooks/{1}/{2:token}")                                        \
  ROUTE(editWebhook, patch, last, void, "webhooks/{1}")                                                               \
  ROUTE(editWebhookwithToken, patch, last, void, "webhooks/{1}/{2:token}")                                            \
  ROUTE(deleteWebhook, delete_, none, void, "webhooks/{1}")                                                           \
  ROUTE(deleteWebhookwithToken, delete_, none, void, "webhooks/{1}/{2:token}")                                        \
  ROUTE(executeWebhook, post, last, CallersType, "webhooks/{1}/{2:token}")                                            \
  ROUTE(executeSlackCompatibleWebhook, post, last, CallersType, "webhooks/{1}/{2:token}/slack")                       \
  ROUTE(executeGitHubCompatibleWebhook, post, last, CallersType, "webhooks/{1}/{2:token}/github")                     \
  ROUTE(getWebhookMessage, get, none, CallersType, "webhooks/{1}/{2:token}/messages/{3}")                             \
  ROUTE(editWebhookMessage, patch, last, void, "webhooks/{1}/{2:token}/messages/{3}")                                 \
  ROUTE(deleteWebhookMessage, delete_, none, void, "webhooks/{1}/{2:token}/messages/{3}")
