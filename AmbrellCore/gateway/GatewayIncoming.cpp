/*
 * Turns the JSON of one gateway frame into a GatewayIncoming. fromJSON reads the opcode, sequence
 * number and event name first, because they decide how "d" is read; a dispatch frame goes on to
 * readDispatch, which picks the case by event, and readCase reads the record that case holds.
 * userReadyFromJSON is a second entry for a user READY whose guild list was read separately.
 * Errors from reading "d" reach the caller, except that a failed user READY is first retried as a
 * bot's.
 */
#include "AmbrellCore/gateway/GatewayIncoming.h"

#include "AmbrellCore/coding/Coding.h"
#include "AmbrellCore/logging/Logger.h"

namespace ambrell {

// The special members of the cases that carry a record (see AMBRELL_GATEWAY_RECORD_CASE).
#define AMBRELL_GATEWAY_RECORD_CASE_MEMBERS(Name)                                                   \
  GatewayIncoming::Name::Name() = default;                                                          \
  GatewayIncoming::Name::Name(decltype(value) record) : value(std::move(record)) {}                 \
  GatewayIncoming::Name::Name(const Name& other) = default;                                         \
  GatewayIncoming::Name::Name(Name&& other) noexcept = default;                                     \
  GatewayIncoming::Name& GatewayIncoming::Name::operator=(const Name& other) = default;             \
  GatewayIncoming::Name& GatewayIncoming::Name::operator=(Name&& other) noexcept = default;         \
  GatewayIncoming::Name::~Name() = default;

// One line for each AMBRELL_GATEWAY_RECORD_CASE in the header; without it the case's declared
// members have no definition and linking fails. A new event also needs its place in the Data
// variant and a case in readDispatch.
AMBRELL_GATEWAY_RECORD_CASE_MEMBERS(Hello)
AMBRELL_GATEWAY_RECORD_CASE_MEMBERS(UserReady)
AMBRELL_GATEWAY_RECORD_CASE_MEMBERS(BotReady)
AMBRELL_GATEWAY_RECORD_CASE_MEMBERS(ReadySupplemental)
AMBRELL_GATEWAY_RECORD_CASE_MEMBERS(GuildCreate)
AMBRELL_GATEWAY_RECORD_CASE_MEMBERS(GuildUpdate)
AMBRELL_GATEWAY_RECORD_CASE_MEMBERS(GuildDelete)
AMBRELL_GATEWAY_RECORD_CASE_MEMBERS(ChannelCreate)
AMBRELL_GATEWAY_RECORD_CASE_MEMBERS(ChannelUpdate)
AMBRELL_GATEWAY_RECORD_CASE_MEMBERS(ChannelDelete)
AMBRELL_GATEWAY_RECORD_CASE_MEMBERS(ThreadCreate)
AMBRELL_GATEWAY_RECORD_CASE_MEMBERS(ThreadUpdate)
AMBRELL_GATEWAY_RECORD_CASE_MEMBERS(ThreadDelete)
AMBRELL_GATEWAY_RECORD_CASE_MEMBERS(ChannelPinUpdate)
AMBRELL_GATEWAY_RECORD_CASE_MEMBERS(MessageCreate)
AMBRELL_GATEWAY_RECORD_CASE_MEMBERS(MessageUpdate)
AMBRELL_GATEWAY_RECORD_CASE_MEMBERS(MessageDelete)
AMBRELL_GATEWAY_RECORD_CASE_MEMBERS(MessageDeleteBulk)
AMBRELL_GATEWAY_RECORD_CASE_MEMBERS(MessageACK)
AMBRELL_GATEWAY_RECORD_CASE_MEMBERS(UserUpdate)
AMBRELL_GATEWAY_RECORD_CASE_MEMBERS(PresenceUpdate)
AMBRELL_GATEWAY_RECORD_CASE_MEMBERS(Interaction)
AMBRELL_GATEWAY_RECORD_CASE_MEMBERS(TypingStart)
AMBRELL_GATEWAY_RECORD_CASE_MEMBERS(SettingsProtoUpdate)

namespace {

using Incoming = GatewayIncoming;

// The case made from a dispatch frame's "d", read as the record the case holds.
template <class Case>
Incoming::Data readCase(const JSONObject& frame) {
  // The type of the case's `value` selects the decoder. GuildCreate and GuildUpdate both read a
  // Guild, yet stay distinct in the variant because the case types differ.
  return Case{frame.required<decltype(Case::value)>("d")};
}

// READY of a user account and of a bot share the event name; the user form is tried first. Its error
// is logged before the bot form is tried, so that a user READY that fails is not reported only as a
// bot READY missing its bot keys.
Incoming::Data readReady(const JSONObject& frame) {
  // Only a DecodingError leads to the second attempt; any other exception leaves the function at
  // once.
  try {
    return readCase<Incoming::UserReady>(frame);
  } catch (const DecodingError& error) {
    static const Logger logger("GatewayIncoming");
    logger.notice("[READY] Not the READY of a user account, reading it as a bot's",
                  {{"error", DecodingError::kindName(error.kind())}, {"path", error.pathText()}});
  }
  // This read is outside the try, so when both forms fail the caller gets the bot form's error.
  return readCase<Incoming::BotReady>(frame);
}

Incoming::Data readDispatch(const JSONObject& frame, std::optional<GatewayEvent> type) {
  // An absent name and an unlisted one both arrive here as an empty optional, which must not be
  // dereferenced below.
  if (!type) return Incoming::Unknown{};
  using E = GatewayEvent;
  switch (*type) {
    case E::ready: return readReady(frame);
    case E::readySupplemental: return readCase<Incoming::ReadySupplemental>(frame);
    // "d" is not looked at, so its content cannot make this frame fail.
    case E::resumed: return Incoming::Resumed{};
    case E::channelCreate: return readCase<Incoming::ChannelCreate>(frame);
    case E::channelUpdate: return readCase<Incoming::ChannelUpdate>(frame);
    case E::channelDelete: return readCase<Incoming::ChannelDelete>(frame);
    case E::channelPinUpdate: return readCase<Incoming::ChannelPinUpdate>(frame);
    case E::threadCreate: return readCase<Incoming::ThreadCreate>(frame);
    case E::threadUpdate: return readCase<Incoming::ThreadUpdate>(frame);
    case E::threadDelete: return readCase<Incoming::ThreadDelete>(frame);
    case E::guildCreate: return readCase<Incoming::GuildCreate>(frame);
    case E::guildUpdate: return readCase<Incoming::GuildUpdate>(frame);
    case E::guildDelete: return readCase<Incoming::GuildDelete>(frame);
    case E::interactionCreate: return readCase<Incoming::Interaction>(frame);
    case E::messageCreate: return readCase<Incoming::MessageCreate>(frame);
    case E::messageUpdate: return readCase<Incoming::MessageUpdate>(frame);
    case E::messageDelete: return readCase<Incoming::MessageDelete>(frame);
    case E::messageACK: return readCase<Incoming::MessageACK>(frame);
    case E::messageDeleteBulk: return readCase<Incoming::MessageDeleteBulk>(frame);
    case E::presenceUpdate: return readCase<Incoming::PresenceUpdate>(frame);
    case E::typingStart: return readCase<Incoming::TypingStart>(frame);
    case E::userUpdate: return readCase<Incoming::UserUpdate>(frame);
    case E::userSettingsProtoUpdate: return readCase<Incoming::SettingsProtoUpdate>(frame);
    // Because of this default, an event newly added to GatewayEvent reads as Unknown until it is
    // given a case here.
    default: return Incoming::Unknown{};  // a listed event this client does not read: "d" stays unread
  }
}

}  // namespace

std::optional<GatewayIncoming> GatewayIncoming::userReadyFromJSON(const JSONValue& value,
                                                                  std::vector<PreloadedGuild> guilds) {
  // A frame whose "op" is missing or unreadable fails here as in fromJSON; it does not return
  // nothing.
  const JSONObject frame = value.object();
  const auto opcode = frame.required<GatewayIncomingOpcodes>("op");
  const auto seq = frame.optional<int64_t>("s");
  const auto name = frame.optional<std::string>("t");
  const std::optional<GatewayEvent> type = name ? json::enumFromRaw<GatewayEvent>(*name) : std::nullopt;
  // An empty type also differs from ready, so a frame without a name returns here before "d" is
  // read.
  if (opcode != GatewayIncomingOpcodes::dispatchEvent || type != GatewayEvent::ready) return std::nullopt;
  UserReady ready{frame.required<ReadyEvt>("d")};
  // This follows the read of "d", which fills the whole record: assigned any earlier, the guilds
  // would be overwritten by the frame's empty list.
  ready.value.guilds = std::move(guilds);
  return GatewayIncoming{opcode, std::move(ready), seq, type};
}

GatewayIncoming GatewayIncoming::fromJSON(const JSONValue& value) {
  const JSONObject frame = value.object();
  const auto opcode = frame.required<GatewayIncomingOpcodes>("op");
  const auto seq = frame.optional<int64_t>("s");
  // The service sends user accounts many events that the table does not name: such a frame reads like
  // a listed event this client does not read, so its sequence number still counts.
  const auto name = frame.optional<std::string>("t");
  const std::optional<GatewayEvent> type = name ? json::enumFromRaw<GatewayEvent>(*name) : std::nullopt;
  // An event name matters only on a dispatch frame, so other opcodes are not logged. The -1 stands
  // for an absent sequence number in the log alone; the returned `seq` stays empty.
  if (name && !type && opcode == GatewayIncomingOpcodes::dispatchEvent) {
    static const Logger logger("GatewayIncoming");
    logger.debug("Dispatch of an event this client does not know", {{"event", *name}, {"seq", seq.value_or(-1)}});
  }

  const auto data = [&]() -> Data {
    using O = GatewayIncomingOpcodes;
    switch (opcode) {
      case O::heartbeat: return Heartbeat{};
      case O::reconnect: return Reconnect{};
      case O::heartbeatAck: return HeartbeatAck{};
      // Here "d" is itself a bare boolean, not an object. It is required, so a frame without it
      // fails and is not taken as false.
      case O::invalidSession: return InvalidSession{frame.required<bool>("d")};
      case O::hello: return Hello{frame.required<GatewayHello>("d")};
      case O::dispatchEvent: return readDispatch(frame, type);
    }
    // Reached by an opcode without a case above. The switch has no default label, so a compiler
    // that checks enum switches can point out a missing opcode.
    return Unknown{};
  };
  // `type` is kept even when the data is Unknown, so a listed event that is not read can still be
  // told from an unlisted one, whose type is empty.
  return GatewayIncoming{opcode, data(), seq, type};
}

}  // namespace ambrell
