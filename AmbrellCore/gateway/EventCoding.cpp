// The JSON coding of the payloads of guild, channel, thread and message events, compiled once here (see
// AmbrellCore/coding/Codable.h).

#include "AmbrellCore/coding/Coding.h"
#include "AmbrellCore/gateway/ChannelPinsUpdate.h"
#include "AmbrellCore/gateway/ChannelUnreadUpdate.h"
#include "AmbrellCore/gateway/ChannelUnreadUpdateItem.h"
#include "AmbrellCore/gateway/GuildBan.h"
#include "AmbrellCore/gateway/GuildEmojisUpdate.h"
#include "AmbrellCore/gateway/GuildIntegrationsUpdate.h"
#include "AmbrellCore/gateway/GuildMemberRemove.h"
#include "AmbrellCore/gateway/GuildMemberUpdate.h"
#include "AmbrellCore/gateway/GuildRoleDelete.h"
#include "AmbrellCore/gateway/GuildRoleEvt.h"
#include "AmbrellCore/gateway/GuildSchEvtUserEvt.h"
#include "AmbrellCore/gateway/GuildStickersUpdate.h"
#include "AmbrellCore/gateway/MessageACKEvt.h"
#include "AmbrellCore/gateway/MessageDelete.h"
#include "AmbrellCore/gateway/MessageDeleteBulk.h"
#include "AmbrellCore/gateway/ThreadListSync.h"
#include "AmbrellCore/gateway/ThreadMembersUpdate.h"
#include "AmbrellCore/gateway/TypingStart.h"

namespace ambrell {

// Each line goes with a record whose header is included above, which gives the macro the full
// type. An element type has its own line beside its container, as ChannelUnreadUpdateItem has
// beside ChannelUnreadUpdate. The names are the records in this namespace: MessageDelete here is
// the payload, not the GatewayIncoming case that wraps it. A line here does not make the client
// read an event: GatewayIncoming has cases for ChannelPinsUpdate, MessageDelete,
// MessageDeleteBulk, TypingStart and MessageACKEvt, and none for the other records listed.
AMBRELL_JSON_CODING(ThreadListSync)
AMBRELL_JSON_CODING(GuildMemberUpdate)
AMBRELL_JSON_CODING(ChannelPinsUpdate)
AMBRELL_JSON_CODING(ChannelUnreadUpdate)
AMBRELL_JSON_CODING(ChannelUnreadUpdateItem)
AMBRELL_JSON_CODING(MessageDelete)
AMBRELL_JSON_CODING(MessageDeleteBulk)
AMBRELL_JSON_CODING(GuildBan)
AMBRELL_JSON_CODING(GuildRoleDelete)
AMBRELL_JSON_CODING(GuildStickersUpdate)
AMBRELL_JSON_CODING(ThreadMembersUpdate)
AMBRELL_JSON_CODING(GuildMemberRemove)
AMBRELL_JSON_CODING(GuildEmojisUpdate)
AMBRELL_JSON_CODING(GuildIntegrationsUpdate)
AMBRELL_JSON_CODING(GuildSchEvtUserEvt)
AMBRELL_JSON_CODING(GuildRoleEvt)
AMBRELL_JSON_CODING(TypingStart)
AMBRELL_JSON_CODING(MessageACKEvt)

}  // namespace ambrell
