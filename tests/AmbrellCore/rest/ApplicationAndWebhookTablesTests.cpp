/*
 * Table-driven checks of the REST operations for applications, moderation and webhooks. Every row
 * pairs one client call with the HTTP method and path it should produce and with whether it should
 * carry a body. The tests at the end hand a whole table to the shared fixture, which goes through
 * the rows, so covering another operation means adding a row and not a test. The webhook table has
 * an extra condition, because a webhook's token is part of its path and must not reach the logs.
 */
#include <gtest/gtest.h>

#include <string>

#include "AmbrellCore/rest/DiscordREST.h"
#include "tests/support/EndpointRows.h"

using namespace ambrell;
using namespace tarnwick::test;

namespace {

// A row reads: label, call, HTTP method, expected path, body expected. Calls that return a decoded
// value are wrapped in reading and use Echo as the result type, while the PATCH and DELETE calls
// have no result type and are listed bare. The one-letter ids are all different, so swapped
// arguments show up in the path: ("U", "A", "X") must become
// users/U/applications/A/achievements/X. The empty id is sent as it is and leaves a trailing
// slash, so the request does not turn into the path of the whole list.
const EndpointRow applicationRows[] = {
    // achievements
    {"getAchievements", reading([](DiscordREST& r) { return r.getAchievements<Echo>("A"); }), "GET", "applications/A/achievements",
     false},
    {"getAchievement", reading([](DiscordREST& r) { return r.getAchievement<Echo>("A", "X"); }), "GET",
     "applications/A/achievements/X", false},
    {"getAchievement, empty id", reading([](DiscordREST& r) { return r.getAchievement<Echo>("A", ""); }), "GET",
     "applications/A/achievements/", false},
    {"createAchievement", reading([](DiscordREST& r) { return r.createAchievement<Echo>("A", body); }), "POST",
     "applications/A/achievements", true},
    {"updateAchievement", [](DiscordREST& r) { return r.updateAchievement("A", "X", body); }, "PATCH",
     "applications/A/achievements/X", true},
    {"deleteAchievement", [](DiscordREST& r) { return r.deleteAchievement("A", "X"); }, "DELETE",
     "applications/A/achievements/X", false},
    {"updateUserAchievement", reading([](DiscordREST& r) { return r.updateUserAchievement<Echo>("U", "A", "X", body); }), "PUT",
     "users/U/applications/A/achievements/X", true},
    {"getUserAchievements", reading([](DiscordREST& r) { return r.getUserAchievements<Echo>("A"); }), "GET",
     "users/@me/applications/A/achievements", false},
    // global commands
    {"getGlobalApplicationCommands", reading([](DiscordREST& r) { return r.getGlobalApplicationCommands<Echo>("A"); }), "GET",
     "applications/A/commands", false},
    {"createGlobalApplicationCommand", reading([](DiscordREST& r) { return r.createGlobalApplicationCommand<Echo>("A", body); }),
     "POST", "applications/A/commands", true},
    {"getGlobalApplicationCommand", reading([](DiscordREST& r) { return r.getGlobalApplicationCommand<Echo>("A", "C"); }), "GET",
     "applications/A/commands/C", false},
    {"editGlobalApplicationCommand", [](DiscordREST& r) { return r.editGlobalApplicationCommand("A", "C", body); }, "PATCH",
     "applications/A/commands/C", true},
    {"deleteGlobalApplicationCommand", [](DiscordREST& r) { return r.deleteGlobalApplicationCommand("A", "C"); }, "DELETE",
     "applications/A/commands/C", false},
    {"bulkOverwriteGlobalApplicationCommands",
     reading([](DiscordREST& r) { return r.bulkOverwriteGlobalApplicationCommands<Echo>("A", body); }), "PUT",
     "applications/A/commands", true},
    // guild commands and their permissions
    {"getGuildApplicationCommands", reading([](DiscordREST& r) { return r.getGuildApplicationCommands<Echo>("A", "G"); }), "GET",
     "applications/A/guilds/G/commands", false},
    {"createGuildApplicationCommand",
     reading([](DiscordREST& r) { return r.createGuildApplicationCommand<Echo>("A", "G", body); }), "POST",
     "applications/A/guilds/G/commands", true},
    {"getGuildApplicationCommand", reading([](DiscordREST& r) { return r.getGuildApplicationCommand<Echo>("A", "G", "C"); }),
     "GET", "applications/A/guilds/G/commands/C", false},
    {"editGuildApplicationCommand", [](DiscordREST& r) { return r.editGuildApplicationCommand("A", "G", "C", body); }, "PATCH",
     "applications/A/guilds/G/commands/C", true},
    {"deleteGuildApplicationCommand", [](DiscordREST& r) { return r.deleteGuildApplicationCommand("A", "G", "C"); }, "DELETE",
     "applications/A/guilds/G/commands/C", false},
    {"bulkOverwriteGuildApplicationCommands",
     reading([](DiscordREST& r) { return r.bulkOverwriteGuildApplicationCommands<Echo>("A", "G", body); }), "PUT",
     "applications/A/guilds/G/commands", true},
    {"getGuildApplicationCommandPermissions",
     reading([](DiscordREST& r) { return r.getGuildApplicationCommandPermissions<Echo>("A", "G"); }), "GET",
     "applications/A/guilds/G/commands/permissions", false},
    {"getApplicationCommandPermissions",
     reading([](DiscordREST& r) { return r.getApplicationCommandPermissions<Echo>("A", "G", "C"); }), "GET",
     "applications/A/guilds/G/commands/C/permissions", false},
    {"editApplicationCommandPermissions",
     reading([](DiscordREST& r) { return r.editApplicationCommandPermissions<Echo>("A", "G", "C", body); }), "PUT",
     "applications/A/guilds/G/commands/C/permissions", true},
    {"batchEditApplicationCommandPermissions",
     reading([](DiscordREST& r) { return r.batchEditApplicationCommandPermissions<Echo>("A", "G", body); }), "PUT",
     "applications/A/guilds/G/commands/permissions", true},
    // role-connection metadata
    {"getApplicationRoleConnectionMetadataRecords",
     reading([](DiscordREST& r) { return r.getApplicationRoleConnectionMetadataRecords<Echo>("A"); }), "GET",
     "applications/A/role-connections/metadata", false},
    {"updateApplicationRoleConnectionMetadataRecords",
     reading([](DiscordREST& r) { return r.updateApplicationRoleConnectionMetadataRecords<Echo>("A", body); }), "PUT",
     "applications/A/role-connections/metadata", true},
};

// The same layout for audit logs and auto-moderation rules. Listing and creating share one path
// and differ only in method and body, as do reading, editing and deleting a single rule. A path
// check alone would therefore not tell those operations apart, which is why the method and the
// body flag are part of each row.
const EndpointRow moderationRows[] = {
    {"getGuildAuditLog", reading([](DiscordREST& r) { return r.getGuildAuditLog<Echo>("G"); }), "GET", "guilds/G/audit-logs",
     false},
    {"listAutoModerationRulesforGuild", reading([](DiscordREST& r) { return r.listAutoModerationRulesforGuild<Echo>("G"); }),
     "GET", "guilds/G/auto-moderation/rules", false},
    {"getAutoModerationRule", reading([](DiscordREST& r) { return r.getAutoModerationRule<Echo>("G", "R"); }), "GET",
     "guilds/G/auto-moderation/rules/R", false},
    {"createAutoModerationRule", reading([](DiscordREST& r) { return r.createAutoModerationRule<Echo>("G", body); }), "POST",
     "guilds/G/auto-moderation/rules", true},
    {"editAutoModerationRule", [](DiscordREST& r) { return r.editAutoModerationRule("G", "R", body); }, "PATCH",
     "guilds/G/auto-moderation/rules/R", true},
    {"deleteAutoModerationRule", [](DiscordREST& r) { return r.deleteAutoModerationRule("G", "R"); }, "DELETE",
     "guilds/G/auto-moderation/rules/R", false},
};

// A webhook's token, passed as plain text: the paths must keep it out of the logs all the same.
const std::string kWebhookToken = "hook-tok-93ab";

// Many operations come in two forms, by webhook id alone or by id and token, and the token then
// adds a path segment after the id: webhooks/W against webhooks/W/hook-tok-93ab. The expected
// paths spell the token out because the request itself must contain it in full; only the logs have
// to hide it. If kWebhookToken changes, these literals must change with it. The Slack and GitHub
// variants add their suffix after the token, and message operations add messages/M. An empty token
// keeps its slash, as an empty achievement id does.
const EndpointRow webhookRows[] = {
    {"createWebhook", reading([](DiscordREST& r) { return r.createWebhook<Echo>("1", body); }), "POST", "channels/1/webhooks",
     true},
    {"getChannelWebhooks", reading([](DiscordREST& r) { return r.getChannelWebhooks<Echo>("1"); }), "GET", "channels/1/webhooks",
     false},
    {"getGuildWebhooks", reading([](DiscordREST& r) { return r.getGuildWebhooks<Echo>("G"); }), "GET", "guilds/G/webhooks",
     false},
    {"getWebhook", reading([](DiscordREST& r) { return r.getWebhook<Echo>("W"); }), "GET", "webhooks/W", false},
    {"getWebhookwithToken", reading([](DiscordREST& r) { return r.getWebhookwithToken<Echo>("W", kWebhookToken); }), "GET",
     "webhooks/W/hook-tok-93ab", false},
    {"getWebhookwithToken, empty token", reading([](DiscordREST& r) { return r.getWebhookwithToken<Echo>("W", ""); }), "GET",
     "webhooks/W/", false},
    {"editWebhook", [](DiscordREST& r) { return r.editWebhook("W", body); }, "PATCH", "webhooks/W", true},
    {"editWebhookwithToken", [](DiscordREST& r) { return r.editWebhookwithToken("W", kWebhookToken, body); }, "PATCH",
     "webhooks/W/hook-tok-93ab", true},
    {"deleteWebhook", [](DiscordREST& r) { return r.deleteWebhook("W"); }, "DELETE", "webhooks/W", false},
    {"deleteWebhookwithToken", [](DiscordREST& r) { return r.deleteWebhookwithToken("W", kWebhookToken); }, "DELETE",
     "webhooks/W/hook-tok-93ab", false},
    {"executeWebhook", reading([](DiscordREST& r) { return r.executeWebhook<Echo>("W", kWebhookToken, body); }), "POST",
     "webhooks/W/hook-tok-93ab", true},
    {"executeSlackCompatibleWebhook",
     reading([](DiscordREST& r) { return r.executeSlackCompatibleWebhook<Echo>("W", kWebhookToken, body); }), "POST",
     "webhooks/W/hook-tok-93ab/slack", true},
    {"executeGitHubCompatibleWebhook",
     reading([](DiscordREST& r) { return r.executeGitHubCompatibleWebhook<Echo>("W", kWebhookToken, body); }), "POST",
     "webhooks/W/hook-tok-93ab/github", true},
    {"getWebhookMessage", reading([](DiscordREST& r) { return r.getWebhookMessage<Echo>("W", kWebhookToken, "M"); }), "GET",
     "webhooks/W/hook-tok-93ab/messages/M", false},
    {"editWebhookMessage", [](DiscordREST& r) { return r.editWebhookMessage("W", kWebhookToken, "M", body); }, "PATCH",
     "webhooks/W/hook-tok-93ab/messages/M", true},
    {"deleteWebhookMessage", [](DiscordREST& r) { return r.deleteWebhookMessage("W", kWebhookToken, "M"); }, "DELETE",
     "webhooks/W/hook-tok-93ab/messages/M", false},
};

// Adds nothing to the fixture it derives from; it exists to give these tests their own suite name.
class ApplicationAndWebhookTables : public EndpointRowFixture {};

TEST_F(ApplicationAndWebhookTables, CommandAchievementAndRoleConnectionOperationsSendTheirRequests) {
  // The row labels are plain text beside the calls and play no part in choosing them, so a copied
  // row needs both changed.
  expectEachRowSent(applicationRows);
}

TEST_F(ApplicationAndWebhookTables, AuditLogAndAutoModerationOperationsSendTheirRequests) {
  // No second argument is passed, as these paths hold ids and no token.
  expectEachRowSent(moderationRows);
}

TEST_F(ApplicationAndWebhookTables, WebhookOperationsSendTheirRequestsAndKeepTheTokenOutOfLogs) {
  // The second argument is the text that must stay out of the logs while the rows run. It has to
  // be the same constant that the rows pass to the client: with any other string the log check
  // would succeed without having tested anything.
  expectEachRowSent(webhookRows, kWebhookToken);
}

}  // namespace
