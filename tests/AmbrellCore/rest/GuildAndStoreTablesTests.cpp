/*
 * Lists guild, sticker, stage, store and voice operations of the client as table rows and has the
 * fixture send each one to the fake service and compare method, path and body. Four tables feed
 * four tests, so a failure points to one area of the API. The rows check requests only; calls
 * whose decoded values or failures matter are tested elsewhere. Naming operations with Echo also
 * instantiates their templates, so a definition that no longer compiles breaks the build here.
 */
#include <gtest/gtest.h>

#include "AmbrellCore/rest/DiscordREST.h"
#include "tests/support/EndpointRows.h"

using namespace ambrell;
using namespace tarnwick::test;

namespace {

// The guild's own record, channel list and roles read the service's records: see GuildAndStickerEndpointsTests.
const EndpointRow guildRows[] = {
    {"createGuild", reading([](DiscordREST& r) { return r.createGuild<Echo>(body); }), "POST", "guilds", true},
    {"getGuildPreview", reading([](DiscordREST& r) { return r.getGuildPreview<Echo>("G"); }), "GET", "guilds/G/preview", false},
    {"editGuild", [](DiscordREST& r) { return r.editGuild("G", body); }, "PATCH", "guilds/G", true},
    {"deleteGuild", [](DiscordREST& r) { return r.deleteGuild("G"); }, "DELETE", "guilds/G", false},
    {"createGuildChannel", reading([](DiscordREST& r) { return r.createGuildChannel<Echo>("G", body); }), "POST",
     "guilds/G/channels", true},
    {"editGuildChannelPositions", [](DiscordREST& r) { return r.editGuildChannelPositions("G", body); }, "PATCH",
     "guilds/G/channels", true},
    {"listActiveGuildThreads", reading([](DiscordREST& r) { return r.listActiveGuildThreads<Echo>("G"); }), "GET",
     "guilds/G/threads/active", false},
    // members
    {"getGuildMember", reading([](DiscordREST& r) { return r.getGuildMember<Echo>("G", "U"); }), "GET", "guilds/G/members/U",
     false},
    {"listGuildMembers", reading([](DiscordREST& r) { return r.listGuildMembers<Echo>("G"); }), "GET", "guilds/G/members",
     false},
    {"searchGuildMembers", reading([](DiscordREST& r) { return r.searchGuildMembers<Echo>("G"); }), "GET",
     "guilds/G/members/search", false},
    {"addGuildMember", reading([](DiscordREST& r) { return r.addGuildMember<Echo>("G", "U", body); }), "PUT",
     "guilds/G/members/U", true},
    {"editGuildMember", [](DiscordREST& r) { return r.editGuildMember("G", "U", body); }, "PATCH", "guilds/G/members/U", true},
    {"editCurrentMember", [](DiscordREST& r) { return r.editCurrentMember("G", body); }, "PATCH", "guilds/G/members/@me", true},
    {"editCurrentUserNick", [](DiscordREST& r) { return r.editCurrentUserNick("G", body); }, "PATCH",
     "guilds/G/members/@me/nick", true},
    {"addGuildMemberRole", [](DiscordREST& r) { return r.addGuildMemberRole("G", "U", "R"); }, "PUT",
     "guilds/G/members/U/roles/R", false},
    {"removeGuildMemberRole", [](DiscordREST& r) { return r.removeGuildMemberRole("G", "U", "R"); }, "DELETE",
     "guilds/G/members/U/roles/R", false},
    {"removeGuildMember", [](DiscordREST& r) { return r.removeGuildMember("G", "U"); }, "DELETE", "guilds/G/members/U", false},
    // bans
    {"getGuildBans", reading([](DiscordREST& r) { return r.getGuildBans<Echo>("G"); }), "GET", "guilds/G/bans", false},
    {"getGuildBan", reading([](DiscordREST& r) { return r.getGuildBan<Echo>("G", "U"); }), "GET", "guilds/G/bans/U", false},
    {"createGuildBan", [](DiscordREST& r) { return r.createGuildBan("G", "U", body); }, "PUT", "guilds/G/bans/U", true},
    {"removeGuildBan", [](DiscordREST& r) { return r.removeGuildBan("G", "U"); }, "DELETE", "guilds/G/bans/U", false},
    // roles and the MFA level
    {"createGuildRole", reading([](DiscordREST& r) { return r.createGuildRole<Echo>("G", body); }), "POST", "guilds/G/roles",
     true},
    {"editGuildRolePositions", [](DiscordREST& r) { return r.editGuildRolePositions("G", body); }, "PATCH", "guilds/G/roles",
     true},
    {"editGuildRole", [](DiscordREST& r) { return r.editGuildRole("G", "R", body); }, "PATCH", "guilds/G/roles/R", true},
    {"editGuildMFALevel", reading([](DiscordREST& r) { return r.editGuildMFALevel<Echo>("G", body); }), "POST", "guilds/G/mfa",
     true},
    {"deleteGuildRole", [](DiscordREST& r) { return r.deleteGuildRole("G", "R"); }, "DELETE", "guilds/G/roles/R", false},
};

// The direct-message list and the widget image are in GuildAndStickerEndpointsTests.
const EndpointRow guildExtraRows[] = {
    // emojis
    {"listGuildEmojis", reading([](DiscordREST& r) { return r.listGuildEmojis<Echo>("G"); }), "GET", "guilds/G/emojis", false},
    {"getGuildEmoji", reading([](DiscordREST& r) { return r.getGuildEmoji<Echo>("G", "E"); }), "GET", "guilds/G/emojis/E",
     false},
    {"createGuildEmoji", reading([](DiscordREST& r) { return r.createGuildEmoji<Echo>("G", body); }), "POST", "guilds/G/emojis",
     true},
    {"editGuildEmoji", [](DiscordREST& r) { return r.editGuildEmoji("G", "E", body); }, "PATCH", "guilds/G/emojis/E", true},
    {"deleteGuildEmoji", [](DiscordREST& r) { return r.deleteGuildEmoji("G", "E"); }, "DELETE", "guilds/G/emojis/E", false},
    // the gateway address
    {"getGateway", reading([](DiscordREST& r) { return r.getGateway<Echo>(); }), "GET", "gateway", false},
    {"getGatewayBot", reading([](DiscordREST& r) { return r.getGatewayBot<Echo>(); }), "GET", "gateway/bot", false},
    // prune, regions, invites, integrations
    {"getGuildPruneCount", reading([](DiscordREST& r) { return r.getGuildPruneCount<Echo>("G"); }), "GET", "guilds/G/prune",
     false},
    {"beginGuildPrune", reading([](DiscordREST& r) { return r.beginGuildPrune<Echo>("G", body); }), "POST", "guilds/G/prune",
     true},
    {"getGuildVoiceRegions", reading([](DiscordREST& r) { return r.getGuildVoiceRegions<Echo>("G"); }), "GET",
     "guilds/G/regions", false},
    {"getGuildInvites", reading([](DiscordREST& r) { return r.getGuildInvites<Echo>("G"); }), "GET", "guilds/G/invites", false},
    {"getGuildIntegrations", reading([](DiscordREST& r) { return r.getGuildIntegrations<Echo>("G"); }), "GET",
     "guilds/G/integrations", false},
    {"deleteGuildIntegration", [](DiscordREST& r) { return r.deleteGuildIntegration("G", "I"); }, "DELETE",
     "guilds/G/integrations/I", false},
    // widget, vanity address, welcome screen
    {"getGuildWidgetSettings", reading([](DiscordREST& r) { return r.getGuildWidgetSettings<Echo>("G"); }), "GET",
     "guilds/G/widget", false},
    {"editGuildWidget", [](DiscordREST& r) { return r.editGuildWidget("G", body); }, "PATCH", "guilds/G/widget", true},
    {"getGuildWidget", reading([](DiscordREST& r) { return r.getGuildWidget<Echo>("G"); }), "GET", "guilds/G/widget.json",
     false},
    {"getGuildVanityURL", reading([](DiscordREST& r) { return r.getGuildVanityURL<Echo>("G"); }), "GET", "guilds/G/vanity-url",
     false},
    {"getGuildWelcomeScreen", reading([](DiscordREST& r) { return r.getGuildWelcomeScreen<Echo>("G"); }), "GET",
     "guilds/G/welcome-screen", false},
    {"editGuildWelcomeScreen", [](DiscordREST& r) { return r.editGuildWelcomeScreen("G", body); }, "PATCH",
     "guilds/G/welcome-screen", true},
    // voice states
    {"editCurrentUserVoiceState", [](DiscordREST& r) { return r.editCurrentUserVoiceState("G", body); }, "PATCH",
     "guilds/G/voice-states/@me", true},
    {"editUserVoiceState", [](DiscordREST& r) { return r.editUserVoiceState("G", "U", body); }, "PATCH",
     "guilds/G/voice-states/U", true},
};

// The sticker-pack list is in GuildAndStickerEndpointsTests.
const EndpointRow stageAndStickerRows[] = {
    {"createStageInstance", reading([](DiscordREST& r) { return r.createStageInstance<Echo>(body); }), "POST", "stage-instances",
     true},
    {"getStageInstance", reading([](DiscordREST& r) { return r.getStageInstance<Echo>("S"); }), "GET", "stage-instances/S",
     false},
    {"editStageInstance", [](DiscordREST& r) { return r.editStageInstance("S", body); }, "PATCH", "stage-instances/S", true},
    {"deleteStageInstance", [](DiscordREST& r) { return r.deleteStageInstance("S"); }, "DELETE", "stage-instances/S", false},
    {"getSticker", reading([](DiscordREST& r) { return r.getSticker<Echo>("K"); }), "GET", "stickers/K", false},
    {"getSticker, empty id", reading([](DiscordREST& r) { return r.getSticker<Echo>(""); }), "GET", "stickers/", false},
    {"listGuildStickers", reading([](DiscordREST& r) { return r.listGuildStickers<Echo>("G"); }), "GET", "guilds/G/stickers",
     false},
    {"getGuildSticker", reading([](DiscordREST& r) { return r.getGuildSticker<Echo>("G", "K"); }), "GET",
     "guilds/G/stickers/K", false},
    {"createGuildSticker", reading([](DiscordREST& r) { return r.createGuildSticker<Echo>("G", body); }), "POST",
     "guilds/G/stickers", true},
    {"editGuildSticker", [](DiscordREST& r) { return r.editGuildSticker("G", "K", body); }, "PATCH", "guilds/G/stickers/K",
     true},
    {"deleteGuildSticker", [](DiscordREST& r) { return r.deleteGuildSticker("G", "K"); }, "DELETE", "guilds/G/stickers/K",
     false},
};

// Entitlement rows sit under applications/A, discounts under store/skus/S, and voice regions at
// the top level with no argument. The name consumeSKU is easy to misread: its second argument
// lands in the entitlement position, giving applications/A/entitlements/E/consume. A path can be
// shared by operations that differ in method and body: store/skus/S/discounts/U takes a PUT with a
// body to create a discount and a DELETE without one to remove it. The different letters make
// swapped arguments visible, since ("U", "S") would give store/skus/U/discounts/S.
const EndpointRow storeRows[] = {
    {"getEntitlements", reading([](DiscordREST& r) { return r.getEntitlements<Echo>("A"); }), "GET",
     "applications/A/entitlements", false},
    {"getEntitlement", reading([](DiscordREST& r) { return r.getEntitlement<Echo>("A", "E"); }), "GET",
     "applications/A/entitlements/E", false},
    {"getSKUs", reading([](DiscordREST& r) { return r.getSKUs<Echo>("A"); }), "GET", "applications/A/skus", false},
    {"consumeSKU", reading([](DiscordREST& r) { return r.consumeSKU<Echo>("A", "E", body); }), "POST",
     "applications/A/entitlements/E/consume", true},
    {"deleteTestEntitlement", [](DiscordREST& r) { return r.deleteTestEntitlement("A", "E"); }, "DELETE",
     "applications/A/entitlements/E", false},
    {"createPurchaseDiscount", reading([](DiscordREST& r) { return r.createPurchaseDiscount<Echo>("S", "U", body); }), "PUT",
     "store/skus/S/discounts/U", true},
    {"deletePurchaseDiscount", [](DiscordREST& r) { return r.deletePurchaseDiscount("S", "U"); }, "DELETE",
     "store/skus/S/discounts/U", false},
    {"listVoiceRegions", reading([](DiscordREST& r) { return r.listVoiceRegions<Echo>(); }), "GET", "voice/regions", false},
};

// Adds no state or helpers of its own; the class gives the four tests one suite name, so that they
// can be filtered together. A further table needs its own TEST_F here, because a table that is not
// passed to expectEachRowSent is never run.
class GuildAndStoreTables : public EndpointRowFixture {};

// Many of these paths differ only by method, so the method column carries much of the check:
// guilds/G/members/U is read with GET, added with PUT, changed with PATCH and removed with DELETE.
// PUT does not imply a body either: createGuildBan sends one, addGuildMemberRole does not.
// Operations on the current member take no user id and put a literal @me in its place.
// editGuildMFALevel stands apart from the other edits, since it is a POST and reads an answer,
// which is why its row is wrapped in reading().
TEST_F(GuildAndStoreTables, GuildMemberBanAndRoleOperationsSendTheirRequests) { expectEachRowSent(guildRows); }

// Two pairs of rows are easy to mix up. getGuildWidgetSettings reads guilds/G/widget, the path
// that editGuildWidget changes, while getGuildWidget reads guilds/G/widget.json. For voice states,
// editCurrentUserVoiceState takes no user id and ends in @me, while editUserVoiceState ends in the
// id it was given. Counting and starting a prune share guilds/G/prune: the count is a GET without
// a body, the start a POST with one. The two gateway rows take no arguments at all, so their paths
// are fixed text.
TEST_F(GuildAndStoreTables, EmojiGatewayAndGuildExtraOperationsSendTheirRequests) { expectEachRowSent(guildExtraRows); }

// Stickers are reached by two routes: getSticker uses stickers/K with no guild, while the guild
// operations use guilds/G/stickers/K and need both ids in that order. The row with an empty id
// shows that getSticker does not check its argument: the request still goes out, to stickers/ with
// the slash kept. createStageInstance has only a body and no id in its path, whereas reading,
// editing and deleting an instance add the id after stage-instances/.
TEST_F(GuildAndStoreTables, StageInstanceAndStickerOperationsSendTheirRequests) { expectEachRowSent(stageAndStickerRows); }

// listVoiceRegions is the global list at voice/regions; the list for one guild is a separate
// operation, getGuildVoiceRegions, with its row in guildExtraRows. Within the entitlement rows the
// path alone does not identify the operation: applications/A/entitlements/E is read with GET by
// getEntitlement and removed with DELETE by deleteTestEntitlement, so a wrong method there would
// turn a read into a deletion.
TEST_F(GuildAndStoreTables, EntitlementSKUAndVoiceRegionOperationsSendTheirRequests) { expectEachRowSent(storeRows); }

}  // namespace
