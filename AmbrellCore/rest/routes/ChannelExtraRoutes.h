#pragma once

// A channel's reactions, permission overwrites, invites, followers, typing notice with a body, pins,
// group-DM recipients and threads: the rows of EndpointRoute.h.
#define AMBRELL_CHANNEL_EXTRA_ROUTES(ROUTE)                                                                             \
  ROUTE(createReaction, put, none, void, "channels/{1}/messages/{2}/reactions/{3}/@me")                               \
  ROUTE(deleteOwnReaction, delete_, none, void, "channels/{1}/messages/{2}/reactions/{3}/@me")                        \
  ROUTE(deleteUserReaction, delete_, none, void, "channels/{1}/messages/{2}/reactions/{3}/{4}")                       \
  ROUTE(getReactions, get, none, CallersType, "channels/{1}/messages/{2}/reactions/{3}")                              \
  ROUTE(deleteAllReactions, delete_, none, void, "channels/{1}/messages/{2}/reactions")                               \
  ROUTE(deleteAllReactionsforEmoji, delete_, none, void, "channels/{1}/messages/{2}/reactions/{3}")                   \
  ROUTE(editChannelPermissions, put, last, CallersType, "channels/{1}/permissions/{2}")                               \
  ROUTE(getChannelInvites, get, none, CallersType, "channels/{1}/invites")                                            \
  ROUTE(createChannelInvite, post, last, CallersType, "channels/{1}/invites")                                         \
  ROUTE(deleteChannelPermission, delete_, none, void, "channels/{1}/permissions/{2}")                                 \
  ROUTE(followAnnouncementChannel, post, last, CallersType, "channels/{1}/followers")                                 \
  ROUTE(triggerTypingIndicator, post, last, CallersType, "channels/{1}/typing")                                       \
  ROUTE(getPinnedMessages, get, none, CallersType, "channels/{1}/pins")                                               \
  ROUTE(pinMessage, put, none, void, "channels/{1}/pins/{2}")                                                         \
  ROUTE(unpinMessage, delete_, none, void, "channels/{1}/pins/{2}")                                                   \
  ROUTE(groupDMAddRecipient, put, last, CallersType, "channels/{1}/recipients/{2}")                                   \
  ROUTE(groupDMRemoveRecipient, delete_, none, void, "channels/{1}/recipients/{2}")                                   \
  ROUTE(startThreadfromMessage, post, last, CallersType, "channels/{1}/messages/{2}/threads")                         \
  ROUTE(startThreadwithoutMessage, post, last, CallersType, "channels/{1}/threads")                                   \
  ROUTE(startThreadinForumChannel, post, last, CallersType, "channels/{1}/threads")                                   \
  ROUTE(joinThread, put, none, void, "channels/{1}/thread-members/@me")                                               \
  ROUTE(addThreadMember, put, none, void, "channels/{1}/thread-members/{2}")                                          \
  ROUTE(leaveThread, delete_, none, void, "channels/{1}/thread-members/@me")                                          \
  ROUTE(removeThreadMember, delete_, none, void, "channels/{1}/thread-members/{2}")                                   \
  ROUTE(getThreadMember, get, none, CallersType, "channels/{1}/thread-members/{2}")                                   \
  ROUTE(listThreadMembers, get, none, CallersType, "channels/{1}/thread-members")                                     \
  ROUTE(listPublicArchivedThreads, get, none, CallersType, "channels/{1}/threads/archived/public")                    \
  ROUTE(listPrivateArchivedThreads, get, none, CallersType, "channels/{1}/threads/archived/private")                  \
  ROUTE(listJoinedPrivateArchivedThreads, get, none, CallersType, "channels/{1}/users/@me/threads/archived/private")
