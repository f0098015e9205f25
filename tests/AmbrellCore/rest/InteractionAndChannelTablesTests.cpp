/*
 * Checks the HTTP method and path that a range of DiscordREST calls produce, by running tables of
 * rows through the shared expectEachRowSent. A row holds a label, a lambda that makes the call on
 * the client it is given, the expected method, the expected path and a flag that is true exactly
 * where the call passes body. Calls that name Echo as their result type are wrapped in reading,
 * while the others return the result of the call as it is. Within a row the ids differ from one
 * another, so two ids passed in the wrong order change the path and fail the row.
 */
#include <gtest/gtest.h>

#include <string>

#include "AmbrellCore/rest/DiscordREST.h"
#include "tests/support/EndpointRows.h"

using namespace ambrell;
using namespace tarnwick::test;

namespace {

// An interaction's token, passed as plain text: the paths must keep it out of the logs all the same.
const std::string kInteractionToken = "interaction-tok-4f1d";

// The expected paths spell the token out, so a change to kInteractionToken has to be repeated in
// them. Creating the response goes to interactions/9/, while the original response and the
// follow-ups live under webhooks/7/. Getting, editing and deleting the original response share one
// path and differ by method alone, so the method column matters as much as the path. The last row
// passes an empty token and expects webhooks/7//messages/3: if the empty segment were dropped, the
// path would become webhooks/7/messages/3, with "messages" in the token's place.
const EndpointRow interactionRows[] = {
    {"getCurrentBotApplicationInformation", reading([](DiscordREST& r) { return r.getCurrentBotApplicationInformation<Echo>(); }),
     "GET", "oauth2/applications/@me", false},
    {"getCurrentAuthorizationInformation", reading([](DiscordREST& r) { return r.getCurrentAuthorizationInformation<Echo>(); }),
     "GET", "oauth2/@me", false},
    {"createInteractionResponse", reading([](DiscordREST& r) { return r.createInteractionResponse<Echo>("9", kInteractionToken, body); }),
     "POST", "interactions/9/interaction-tok-4f1d/callback", true},
    {"getOriginalInteractionResponse", reading([](DiscordREST& r) { return r.getOriginalInteractionResponse<Echo>("7", kInteractionToken); }),
     "GET", "webhooks/7/interaction-tok-4f1d/messages/@original", false},
    {"editOriginalInteractionResponse", [](DiscordREST& r) { return r.editOriginalInteractionResponse("7", kInteractionToken, body); },
     "PATCH", "webhooks/7/interaction-tok-4f1d/messages/@original", true},
    {"deleteOriginalInteractionResponse", [](DiscordREST& r) { return r.deleteOriginalInteractionResponse("7", kInteractionToken); },
     "DELETE", "webhooks/7/interaction-tok-4f1d/messages/@original", false},
    {"createFollowupMessage", reading([](DiscordREST& r) { return r.createFollowupMessage<Echo>("7", kInteractionToken, body); }),
     "POST", "webhooks/7/interaction-tok-4f1d", true},
    {"getFollowupMessage", reading([](DiscordREST& r) { return r.getFollowupMessage<Echo>("7", kInteractionToken, "3"); }), "GET",
     "webhooks/7/interaction-tok-4f1d/messages/3", false},
    {"editFollowupMessage", [](DiscordREST& r) { return r.editFollowupMessage("7", kInteractionToken, "3", body); }, "PATCH",
     "webhooks/7/interaction-tok-4f1d/messages/3", true},
    {"deleteFollowupMessage", [](DiscordREST& r) { return r.deleteFollowupMessage("7", kInteractionToken, "3"); }, "DELETE",
     "webhooks/7/interaction-tok-4f1d/messages/3", false},
    {"an empty argument leaves an empty segment", reading([](DiscordREST& r) { return r.getFollowupMessage<Echo>("7", "", "3"); }),
     "GET", "webhooks/7//messages/3", false},
};

// The fire emoji is the four bytes F0 9F 94 A5, so it appears as %F0%9F%94%A5, while the colon of
// hike:9 stays as it is. Removing one's own reaction ends in @me and removing another user's ends
// in that user's id, here 4; without either ending the same DELETE clears the emoji for the whole
// message. startThreadwithoutMessage and startThreadinForumChannel expect the same method, path
// and flag, so their rows cannot tell a mix-up of the two calls.
const EndpointRow channelRows[] = {
    // reactions; an emoji goes into the path as its UTF-8 bytes, percent-encoded, a custom one as name:id
    {"createReaction", [](DiscordREST& r) { return r.createReaction("1", "2", "\xF0\x9F\x94\xA5"); }, "PUT",
     "channels/1/messages/2/reactions/%F0%9F%94%A5/@me", false},
    {"deleteOwnReaction", [](DiscordREST& r) { return r.deleteOwnReaction("1", "2", "hike:9"); }, "DELETE",
     "channels/1/messages/2/reactions/hike:9/@me", false},
    {"deleteUserReaction", [](DiscordREST& r) { return r.deleteUserReaction("1", "2", "hike:9", "4"); }, "DELETE",
     "channels/1/messages/2/reactions/hike:9/4", false},
    {"getReactions", reading([](DiscordREST& r) { return r.getReactions<Echo>("1", "2", "hike:9"); }), "GET",
     "channels/1/messages/2/reactions/hike:9", false},
    {"deleteAllReactions", [](DiscordREST& r) { return r.deleteAllReactions("1", "2"); }, "DELETE",
     "channels/1/messages/2/reactions", false},
    {"deleteAllReactionsforEmoji", [](DiscordREST& r) { return r.deleteAllReactionsforEmoji("1", "2", "hike:9"); }, "DELETE",
     "channels/1/messages/2/reactions/hike:9", false},
    // permissions, invites, followers, typing
    {"editChannelPermissions", reading([](DiscordREST& r) { return r.editChannelPermissions<Echo>("1", "5", body); }), "PUT",
     "channels/1/permissions/5", true},
    {"getChannelInvites", reading([](DiscordREST& r) { return r.getChannelInvites<Echo>("1"); }), "GET", "channels/1/invites",
     false},
    {"createChannelInvite", reading([](DiscordREST& r) { return r.createChannelInvite<Echo>("1", body); }), "POST",
     "channels/1/invites", true},
    {"deleteChannelPermission", [](DiscordREST& r) { return r.deleteChannelPermission("1", "5"); }, "DELETE",
     "channels/1/permissions/5", false},
    {"followAnnouncementChannel", reading([](DiscordREST& r) { return r.followAnnouncementChannel<Echo>("1", body); }), "POST",
     "channels/1/followers", true},
    {"triggerTypingIndicator", reading([](DiscordREST& r) { return r.triggerTypingIndicator<Echo>("1", body); }), "POST",
     "channels/1/typing", true},
    // pins and group direct messages
    {"getPinnedMessages", reading([](DiscordREST& r) { return r.getPinnedMessages<Echo>("1"); }), "GET", "channels/1/pins",
     false},
    {"pinMessage", [](DiscordREST& r) { return r.pinMessage("1", "2"); }, "PUT", "channels/1/pins/2", false},
    {"unpinMessage", [](DiscordREST& r) { return r.unpinMessage("1", "2"); }, "DELETE", "channels/1/pins/2", false},
    {"groupDMAddRecipient", reading([](DiscordREST& r) { return r.groupDMAddRecipient<Echo>("1", "4", body); }), "PUT",
     "channels/1/recipients/4", true},
    {"groupDMRemoveRecipient", [](DiscordREST& r) { return r.groupDMRemoveRecipient("1", "4"); }, "DELETE",
     "channels/1/recipients/4", false},
    // threads
    {"startThreadfromMessage", reading([](DiscordREST& r) { return r.startThreadfromMessage<Echo>("1", "2", body); }), "POST",
     "channels/1/messages/2/threads", true},
    {"startThreadwithoutMessage", reading([](DiscordREST& r) { return r.startThreadwithoutMessage<Echo>("1", body); }), "POST",
     "channels/1/threads", true},
    {"startThreadinForumChannel", reading([](DiscordREST& r) { return r.startThreadinForumChannel<Echo>("1", body); }), "POST",
     "channels/1/threads", true},
    {"joinThread", [](DiscordREST& r) { return r.joinThread("1"); }, "PUT", "channels/1/thread-members/@me", false},
    {"addThreadMember", [](DiscordREST& r) { return r.addThreadMember("1", "4"); }, "PUT", "channels/1/thread-members/4",
     false},
    {"leaveThread", [](DiscordREST& r) { return r.leaveThread("1"); }, "DELETE", "channels/1/thread-members/@me", false},
    {"removeThreadMember", [](DiscordREST& r) { return r.removeThreadMember("1", "4"); }, "DELETE",
     "channels/1/thread-members/4", false},
    {"getThreadMember", reading([](DiscordREST& r) { return r.getThreadMember<Echo>("1", "4"); }), "GET",
     "channels/1/thread-members/4", false},
    {"listThreadMembers", reading([](DiscordREST& r) { return r.listThreadMembers<Echo>("1"); }), "GET",
     "channels/1/thread-members", false},
    {"listPublicArchivedThreads", reading([](DiscordREST& r) { return r.listPublicArchivedThreads<Echo>("1"); }), "GET",
     "channels/1/threads/archived/public", false},
    {"listPrivateArchivedThreads", reading([](DiscordREST& r) { return r.listPrivateArchivedThreads<Echo>("1"); }), "GET",
     "channels/1/threads/archived/private", false},
    {"listJoinedPrivateArchivedThreads", reading([](DiscordREST& r) { return r.listJoinedPrivateArchivedThreads<Echo>("1"); }),
     "GET", "channels/1/users/@me/threads/archived/private", false},
};

// Adds nothing to the shared fixture; it gives these tests a suite name of their own and makes
// expectEachRowSent, which comes from the base class, callable in them.
class InteractionAndChannelTables : public EndpointRowFixture {};

// The token goes in as a second argument so that the check can also look for it in the logs. The
// table mixes rows that carry the token with rows that do not, namely the two oauth2 rows and the
// one with an empty token, and they all go through the same call.
TEST_F(InteractionAndChannelTables, OAuth2AndInteractionOperationsSendTheirRequestsAndKeepTheTokenOutOfLogs) {
  expectEachRowSent(interactionRows, kInteractionToken);
}

// No row of this table passes a token argument, so the call leaves the second argument out. A new
// channel operation needs just a row in channelRows to be covered here.
TEST_F(InteractionAndChannelTables, ReactionPinInviteAndThreadOperationsSendTheirRequests) { expectEachRowSent(channelRows); }

}  // namespace
