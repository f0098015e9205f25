#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <variant>

#include "AmbrellCore/coding/Coding.h"
#include "AmbrellCore/gateway/BotReadyEvt.h"
#include "AmbrellCore/gateway/ChannelPinsUpdate.h"
#include "AmbrellCore/gateway/GatewayEvent.h"
#include "AmbrellCore/gateway/GatewayHello.h"
#include "AmbrellCore/gateway/GatewayIncomingOpcodes.h"
#include "AmbrellCore/gateway/GatewaySettingsProtoUpdate.h"
#include "AmbrellCore/gateway/MessageACKEvt.h"
#include "AmbrellCore/gateway/MessageDelete.h"
#include "AmbrellCore/gateway/MessageDeleteBulk.h"
#include "AmbrellCore/gateway/ReadyEvt.h"
#include "AmbrellCore/gateway/ReadySuppEvt.h"
#include "AmbrellCore/gateway/TypingStart.h"
#include "AmbrellCore/messages/Interaction.h"
#include "AmbrellCore/messages/Message.h"
#include "AmbrellCore/messages/PartialMessage.h"
#include "AmbrellCore/models/Channel.h"
#include "AmbrellCore/models/CurrentUser.h"
#include "AmbrellCore/models/Guild.h"
#include "AmbrellCore/models/GuildUnavailable.h"
#include "AmbrellCore/models/PresenceUpdate.h"

namespace ambrell {

// One frame received from the gateway. The opcode, and for a dispatch frame the event name, decide what
// "d" is read as; a frame is read whole or fails with the first error.
struct GatewayIncoming {
  // The cases of `Data`. Those that carry a record hold it as `value`.
  struct InvalidSession { bool canResume; };
  struct Hello { GatewayHello value; };
  struct UserReady { ReadyEvt value; };
  struct BotReady { BotReadyEvt value; };
  struct ReadySupplemental { ReadySuppEvt value; };
  struct GuildCreate { Guild value; };
  struct GuildUpdate { Guild value; };
  struct GuildDelete { GuildUnavailable value; };
  struct ChannelCreate { Channel value; };
  struct ChannelUpdate { Channel value; };
  struct ChannelDelete { Channel value; };
  struct ThreadCreate { Channel value; };
  struct ThreadUpdate { Channel value; };
  struct ThreadDelete { Channel value; };
  struct ChannelPinUpdate { ChannelPinsUpdate value; };
  struct MessageCreate { std::shared_ptr<Message> value; };
  struct MessageUpdate { PartialMessage value; };
  struct MessageDelete { ambrell::MessageDelete value; };
  struct MessageDeleteBulk { ambrell::MessageDeleteBulk value; };
  struct MessageACK { MessageACKEvt value; };
  struct UserUpdate { CurrentUser value; };
  struct PresenceUpdate { ambrell::PresenceUpdate value; };
  struct Interaction { ambrell::Interaction value; };
  struct TypingStart { ambrell::TypingStart value; };
  struct SettingsProtoUpdate { GatewaySettingsProtoUpdate value; };
  struct Heartbeat {};
  struct HeartbeatAck {};
  struct Reconnect {};
  struct Resumed {};
  // A dispatch frame without an event name, or whose event this client does not read.
  struct Unknown {};

  using Data = std::variant<InvalidSession, Hello, UserReady, BotReady, ReadySupplemental, GuildCreate, GuildUpdate,
                            GuildDelete, ChannelCreate, ChannelUpdate, ChannelDelete, ThreadCreate, ThreadUpdate,
                            ThreadDelete, ChannelPinUpdate, MessageCreate, MessageUpdate, MessageDelete,
                            MessageDeleteBulk, MessageACK, UserUpdate, PresenceUpdate, Interaction, TypingStart,
                            SettingsProtoUpdate, Heartbeat, HeartbeatAck, Reconnect, Resumed, Unknown>;

  GatewayIncomingOpcodes opcode;
  Data data;
  std::optional<int64_t> seq;
  std::optional<GatewayEvent> type;

  static GatewayIncoming fromJSON(const JSONValue& frame);
};

}  // namespace ambrell
