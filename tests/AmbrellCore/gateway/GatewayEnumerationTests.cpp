/*
 * Checks the tables that map wire values to enumeration cases: event names, received opcodes and
 * close codes. Listed values must give their case, and the event names and close codes are also
 * checked in the other direction. Values outside a table must fail to decode, or give no close
 * code, instead of falling back to some default case.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "AmbrellCore/coding/JSONDecoder.h"
#include "AmbrellCore/coding/JSONEncoder.h"
#include "AmbrellCore/gateway/GatewayCloseCode.h"
#include "AmbrellCore/gateway/GatewayEvent.h"
#include "AmbrellCore/gateway/GatewayIncomingOpcodes.h"
#include "tests/support/JSONExpectations.h"

using namespace ambrell;
using Kind = DecodingError::Kind;

namespace {

// Walks the same table that the coding uses, so a new name is covered without a change here, apart
// from the count.
TEST(GatewayEvent, EveryNameReadsAndWritesItself) {
  const auto& cases = jsonEnumCases(GatewayEvent{}).cases;
  std::set<std::string_view> names;
  for (const auto& [event, name] : cases) {
    const std::string quoted = "\"" + std::string(name) + "\"";
    EXPECT_EQ(JSONDecoder().decode<GatewayEvent>(quoted), event) << name;
    EXPECT_EQ(JSONEncoder().encode(event), quoted);
    names.insert(name);
  }
  // A set drops duplicates, so 61 also shows that no two cases share a name.
  EXPECT_EQ(names.size(), 61u);
  // the irregular case names
  EXPECT_EQ(json::enumFromRaw<GatewayEvent>("CHANNEL_PINS_UPDATE"), GatewayEvent::channelPinUpdate);
  EXPECT_EQ(json::enumFromRaw<GatewayEvent>("GUILD_SCHEDULED_EVENT_USER_REMOVE"), GatewayEvent::guildSchEvtUserRemove);
  EXPECT_EQ(json::enumFromRaw<GatewayEvent>("MESSAGE_ACK"), GatewayEvent::messageACK);
  EXPECT_EQ(json::enumFromRaw<GatewayEvent>("MESSAGE_REACTION_REMOVE_EMOJI"), GatewayEvent::messageReactRemoveEmoji);
  EXPECT_EQ(json::enumFromRaw<GatewayEvent>("USER_SETTINGS_PROTO_UPDATE"), GatewayEvent::userSettingsProtoUpdate);
}

TEST(GatewayEvent, OnlyTheExactNameReads) {
  // Wrong case, a trailing space, an empty string and a name that is not in the table: all are
  // strings, so the value is at fault and not the type.
  for (const char* json : {R"("ready")", R"("READY ")", R"("")", R"("GUILD_AUDIT_LOG_ENTRY_CREATE")"}) {
    tarnwick::test::expectDecodingError<GatewayEvent>(json, Kind::dataCorrupted, "");
  }
  // A number is not a string at all, hence typeMismatch in place of dataCorrupted.
  tarnwick::test::expectDecodingError<GatewayEvent>("0", Kind::typeMismatch, "");
}

TEST(GatewayIncomingOpcodes, OnlyTheReceivedOpcodesRead) {
  using O = GatewayIncomingOpcodes;
  const std::pair<const char*, O> listed[] = {{"0", O::dispatchEvent}, {"1", O::heartbeat},     {"7", O::reconnect},
                                              {"9", O::invalidSession}, {"10", O::hello},      {"11", O::heartbeatAck}};
  for (const auto& [wire, opcode] : listed) EXPECT_EQ(JSONDecoder().decode<O>(wire), opcode);
  // Numbers between the listed ones fail just like those outside the range, so the check is by
  // membership and not by limits.
  for (const char* unlisted : {"2", "3", "6", "8", "12", "-1"}) {
    tarnwick::test::expectDecodingError<O>(unlisted, Kind::dataCorrupted, "");
  }
}

TEST(GatewayCloseCode, ListsTheServiceCodesAndNothingElse) {
  using C = GatewayCloseCode;
  const std::pair<int64_t, C> listed[] = {
      {4000, C::unknown},           {4001, C::unknownOpcode},       {4002, C::decodeErr},
      {4003, C::notAuthenthicated}, {4004, C::authenthicationFail}, {4005, C::alreadyAuthenthicated},
      {4007, C::invalidSeq},        {4008, C::rateLimited},         {4009, C::timedOut},
      {4012, C::invalidVersion},    {4013, C::invalidIntent},       {4014, C::disallowedIntent}};
  for (const auto& [raw, code] : listed) {
    EXPECT_EQ(gatewayCloseCode(raw), code) << raw;
    EXPECT_EQ(static_cast<int64_t>(code), raw);
  }
  // Covers both edges (3999, 4015), gaps inside the range (4006, 4010, 4011) and 1000, the normal
  // WebSocket closure. None of them turns into the unknown case, which is the listed code 4000.
  for (int64_t unlisted : {3999, 4006, 4010, 4011, 4015, 1000, 0}) EXPECT_EQ(gatewayCloseCode(unlisted), std::nullopt);
}

}  // namespace
