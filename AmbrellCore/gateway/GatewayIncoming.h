#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

#include "AmbrellCore/coding/Codable.h"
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

// A case of GatewayIncoming::Data that carries a record. Its copying, moving and destruction are declared
// here and compiled once, in GatewayIncoming.cpp: left implicit, the variant would compile those of every
// record of every case in every file that holds a frame.
#define AMBRELL_GATEWAY_RECORD_CASE(Name, Record) \
  struct Name {                                   \
    Record value;                                 \
    Name();                                       \
    Name(Record record);                          \
    Name(const Name& other);                      \
    Name(Name&& other) noexcept;                  \
    Name& operator=(const Name& other);           \
    Name& operator=(Name&& other) noexcept;       \
    ~Name();                                      \
  }

namespace ambrell {

// One frame received from the gateway. The opcode, and for a dispatch frame the event name, decide what
// "d" is read as; a frame is read whole or fails with the first error.
struct GatewayIncoming {
  // The cases of `Data`. Those that carry a record hold it as `value`.
  struct InvalidSession { bool canResume; };
  AMBRELL_GATEWAY_RECORD_CASE(Hello, GatewayHello);
  AMBRELL_GATEWAY_RECORD_CASE(UserReady, ReadyEvt);
  AMBRELL_GATEWAY_RECORD_CASE(BotReady, BotReadyEvt);
  AMBRELL_GATEWAY_RECORD_CASE(ReadySupplemental, ReadySuppEvt);
  AMBRELL_GATEWAY_RECORD_CASE(GuildCreate, Guild);
  AMBRELL_GATEWAY_RECORD_CASE(GuildUpdate, Guild);
  AMBRELL_GATEWAY_RECORD_CASE(GuildDelete, GuildUnavailable);
  AMBRELL_GATEWAY_RECORD_CASE(ChannelCreate, Channel);
  AMBRELL_GATEWAY_RECORD_CASE(ChannelUpdate, Channel);
  AMBRELL_GATEWAY_RECORD_CASE(ChannelDelete, Channel);
  AMBRELL_GATEWAY_RECORD_CASE(ThreadCreate, Channel);
  AMBRELL_GATEWAY_RECORD_CASE(ThreadUpdate, Channel);
  AMBRELL_GATEWAY_RECORD_CASE(ThreadDelete, Channel);
  AMBRELL_GATEWAY_RECORD_CASE(ChannelPinUpdate, ChannelPinsUpdate);
  AMBRELL_GATEWAY_RECORD_CASE(MessageCreate, std::shared_ptr<Message>);
  AMBRELL_GATEWAY_RECORD_CASE(MessageUpdate, PartialMessage);
  AMBRELL_GATEWAY_RECORD_CASE(MessageDelete, ambrell::MessageDelete);
  AMBRELL_GATEWAY_RECORD_CASE(MessageDeleteBulk, ambrell::MessageDeleteBulk);
  AMBRELL_GATEWAY_RECORD_CASE(MessageACK, MessageACKEvt);
  AMBRELL_GATEWAY_RECORD_CASE(UserUpdate, CurrentUser);
  AMBRELL_GATEWAY_RECORD_CASE(PresenceUpdate, ambrell::PresenceUpdate);
  AMBRELL_GATEWAY_RECORD_CASE(Interaction, ambrell::Interaction);
  AMBRELL_GATEWAY_RECORD_CASE(TypingStart, ambrell::TypingStart);
  AMBRELL_GATEWAY_RECORD_CASE(SettingsProtoUpdate, GatewaySettingsProtoUpdate);
  struct Heartbeat {};
  struct HeartbeatAck {};
  struct Reconnect {};
  struct Resumed {};
  // A dispatch frame without an event name, with a name the table does not list, or whose event this
  // client does not read.
  struct Unknown {};

  using Data = std::variant<InvalidSession, Hello, UserReady, BotReady, ReadySupplemental, GuildCreate, GuildUpdate,
                            GuildDelete, ChannelCreate, ChannelUpdate, ChannelDelete, ThreadCreate, ThreadUpdate,
                            ThreadDelete, ChannelPinUpdate, MessageCreate, MessageUpdate, MessageDelete,
                            MessageDeleteBulk, MessageACK, UserUpdate, PresenceUpdate, Interaction, TypingStart,
                            SettingsProtoUpdate, Heartbeat, HeartbeatAck, Reconnect, Resumed, Unknown>;

  GatewayIncomingOpcodes opcode;
  Data data;
  std::optional<int64_t> seq;
  // None also for a name the table does not list.
  std::optional<GatewayEvent> type;

  static GatewayIncoming fromJSON(const JSONValue& frame);
  // The frame of a user account's READY whose guilds were read apart: `frame` has an empty "guilds",
  // and `guilds` take its place. Nothing when the frame is not a READY dispatch; a READY that does not
  // read as a user account's fails as `fromJSON` reads it first, without its log line.
  static std::optional<GatewayIncoming> userReadyFromJSON(const JSONValue& frame, std::vector<PreloadedGuild> guilds);
};

}  // namespace ambrell
