#pragma once

// A guild's audit log and its auto-moderation rules: the rows of EndpointRoute.h.
#define AMBRELL_AUDIT_LOG_AUTO_MODERATION_ROUTES(ROUTE)                                                                 \
  ROUTE(getGuildAuditLog, get, none, CallersType, "guilds/{1}/audit-logs")                                            \
  ROUTE(listAutoModerationRulesforGuild, get, none, CallersType, "guilds/{1}/auto-moderation/rules")                  \
  ROUTE(getAutoModerationRule, get, none, CallersType, "guilds/{1}/auto-moderation/rules/{2}")                        \
  ROUTE(createAutoModerationRule, post, last, CallersType, "guilds/{1}/auto-moderation/rules")                        \
  ROUTE(editAutoModerationRule, patch, last, void, "guilds/{1}/auto-moderation/rules/{2}")                            \
  ROUTE(deleteAutoModerationRule, delete_, none, void, "guilds/{1}/auto-moderation/rules/{2}")
