/*
 * Checks, row by row, that client operations send the right HTTP method, path and body, and then
 * that operations without a result do not care what a successful answer contains. The table holds
 * data and small lambdas only; the fixture's expectEachRowSent runs the calls against the fake
 * service and compares. A new operation of this kind is therefore covered by adding a row, with no
 * new test. The second test scripts its own replies, since there the answer matters and not the
 * request.
 */
#include <gtest/gtest.h>

#include <boost/json/object.hpp>

#include "AmbrellCore/rest/DiscordREST.h"
#include "tests/support/EndpointRows.h"

using namespace ambrell;
using namespace tarnwick::test;
using fakeservice::HttpReply;

namespace {

// A row gives a label, the call, the HTTP method, the path without its /api/v9/ prefix, and
// whether a body is sent; that flag is true just where the lambda passes body. Calls that decode
// an answer name Echo as the result type and are wrapped in reading(), which gives them the same
// row type as calls without a result. Distinct arguments show a swapped order: editMessage("1",
// "2", body) must reach channels/1/messages/2. An empty id is not refused but leaves a trailing
// slash, as in guilds/1/scheduled-events/.
const EndpointRow rows[] = {
    // channel messages
    {"deleteMsg", [](DiscordREST& r) { return r.deleteMsg("1", "2"); }, "DELETE", "channels/1/messages/2", false},
    {"typingStart", [](DiscordREST& r) { return r.typingStart("1"); }, "POST", "channels/1/typing", false},
    {"editChannel", [](DiscordREST& r) { return r.editChannel("1", body); }, "PATCH", "channels/1", true},
    {"createMessage", reading([](DiscordREST& r) { return r.createMessage<Echo>("1", body); }), "POST",
     "channels/1/messages", true},
    {"crosspostMessage", reading([](DiscordREST& r) { return r.crosspostMessage<Echo>("1", "2", body); }), "POST",
     "channels/1/messages/2/crosspost", true},
    {"editMessage", [](DiscordREST& r) { return r.editMessage("1", "2", body); }, "PATCH", "channels/1/messages/2", true},
    {"bulkDeleteMessages", reading([](DiscordREST& r) { return r.bulkDeleteMessages<Echo>("1", body); }), "POST",
     "channels/1/messages/bulk-delete", true},
    // users
    {"leaveGuild", [](DiscordREST& r) { return r.leaveGuild("123"); }, "DELETE", "users/@me/guilds/123", false},
    {"editCurrentUser", [](DiscordREST& r) { return r.editCurrentUser(body); }, "PATCH", "users/@me", true},
    {"createDM", reading([](DiscordREST& r) { return r.createDM<Echo>(body); }), "POST", "users/@me/channels", true},
    {"createGroupDM", reading([](DiscordREST& r) { return r.createGroupDM<Echo>(body); }), "POST", "users/@me/channels",
     true},
    {"getUserConnections", reading([](DiscordREST& r) { return r.getUserConnections<Echo>(); }), "GET",
     "users/@me/connections", false},
    {"getUserApplicationRoleConnection",
     reading([](DiscordREST& r) { return r.getUserApplicationRoleConnection<Echo>("7"); }), "GET",
     "users/@me/applications/7/role-connection", false},
    {"updateUserApplicationRoleConnection",
     reading([](DiscordREST& r) { return r.updateUserApplicationRoleConnection<Echo>("7", body); }), "PUT",
     "users/@me/applications/7/role-connection", true},
    // scheduled events
    {"listScheduledEventsforGuild", reading([](DiscordREST& r) { return r.listScheduledEventsforGuild<Echo>("1"); }),
     "GET", "guilds/1/scheduled-events", false},
    {"createGuildScheduledEvent", reading([](DiscordREST& r) { return r.createGuildScheduledEvent<Echo>("1", body); }),
     "POST", "guilds/1/scheduled-events", true},
    {"getGuildScheduledEvent", reading([](DiscordREST& r) { return r.getGuildScheduledEvent<Echo>("1", "2"); }), "GET",
     "guilds/1/scheduled-events/2", false},
    {"getGuildScheduledEvent, empty id", reading([](DiscordREST& r) { return r.getGuildScheduledEvent<Echo>("1", ""); }),
     "GET", "guilds/1/scheduled-events/", false},
    {"editGuildScheduledEvent", [](DiscordREST& r) { return r.editGuildScheduledEvent("1", "2", body); }, "PATCH",
     "guilds/1/scheduled-events/2", true},
    {"deleteGuildScheduledEvent", [](DiscordREST& r) { return r.deleteGuildScheduledEvent("1", "2"); }, "DELETE",
     "guilds/1/scheduled-events/2", false},
    {"getGuildScheduledEventUsers", reading([](DiscordREST& r) { return r.getGuildScheduledEventUsers<Echo>("1", "2"); }),
     "GET", "guilds/1/scheduled-events/2/users", false},
    // templates
    {"getGuildTemplate", reading([](DiscordREST& r) { return r.getGuildTemplate<Echo>("code"); }), "GET",
     "guilds/templates/code", false},
    {"createGuildfromGuildTemplate",
     reading([](DiscordREST& r) { return r.createGuildfromGuildTemplate<Echo>("code", body); }), "POST",
     "guilds/templates/code", true},
    {"getGuildTemplates", reading([](DiscordREST& r) { return r.getGuildTemplates<Echo>("1"); }), "GET",
     "guilds/1/templates", false},
    {"createGuildTemplate", reading([](DiscordREST& r) { return r.createGuildTemplate<Echo>("1", body); }), "POST",
     "guilds/1/templates", true},
    {"syncGuildTemplate", reading([](DiscordREST& r) { return r.syncGuildTemplate<Echo>("1", "code", body); }), "PUT",
     "guilds/1/templates/code", true},
    {"editGuildTemplate", [](DiscordREST& r) { return r.editGuildTemplate("1", "code", body); }, "PATCH",
     "guilds/1/templates/code", true},
    {"deleteGuildTemplate", [](DiscordREST& r) { return r.deleteGuildTemplate("1", "code"); }, "DELETE",
     "guilds/1/templates/code", false},
    // invites
    {"getInvite", reading([](DiscordREST& r) { return r.getInvite<Echo>("code"); }), "GET", "invites/code", false},
    {"deleteInvite", [](DiscordREST& r) { return r.deleteInvite("code"); }, "DELETE", "invites/code", false},
    // lobbies
    {"createLobby", reading([](DiscordREST& r) { return r.createLobby<Echo>(body); }), "POST", "lobbies", true},
    {"updateLobby", [](DiscordREST& r) { return r.updateLobby("1", body); }, "PATCH", "lobbies/1", true},
    {"deleteLobby", [](DiscordREST& r) { return r.deleteLobby("1"); }, "DELETE", "lobbies/1", false},
    {"updateLobbyMember", [](DiscordREST& r) { return r.updateLobbyMember("1", "2", body); }, "PATCH",
     "lobbies/1/members/2", true},
    {"createLobbySearch", reading([](DiscordREST& r) { return r.createLobbySearch<Echo>(body); }), "POST",
     "lobbies/search", true},
    {"sendLobbyData", reading([](DiscordREST& r) { return r.sendLobbyData<Echo>("1", body); }), "POST", "lobbies/1/send",
     true},
};

// Adds nothing to the base fixture; it exists because TEST_F takes the suite name from the class.
class EndpointTables : public tarnwick::test::EndpointRowFixture {};

// Labels matter when this fails, since one test covers the whole table and several rows share a
// path: createDM and createGroupDM both POST to users/@me/channels.
TEST_F(EndpointTables, EachOperationSendsItsMethodPathAndBody) { expectEachRowSent(rows); }

// Covers two kinds of success, an answer without content and one whose body is not JSON. Neither
// may fail the call, because operations without a result have nothing to decode. Operations that
// do read a result behave differently: an empty success is a decoding error for them.
TEST_F(EndpointTables, OperationsWithoutResultAcceptAnySuccessWhateverItCarries) {
  // The patterns match any method and any path, so one script serves both calls below.
  service.rest().script("*", "**", HttpReply::noContent());
  await(rest.deleteInvite("code"));
  await(rest.typingStart("1"));
  // Removes the no-content script, so that the next two calls can only be answered by the garbage
  // reply. Recorded requests are kept, which the final count relies on.
  service.rest().clearScripts();
  HttpReply garbage;
  garbage.body = "not json at all";
  service.rest().script("*", "**", garbage);
  await(rest.deleteMsg("1", "2"));
  await(rest.editGuildTemplate("1", "code", body));
  // Two calls under each script, 2 + 2 = 4, so each operation really reached the service and none
  // was skipped or sent twice.
  EXPECT_EQ(service.rest().requests().size(), 4u);
}

}  // namespace
