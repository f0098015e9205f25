/*
 * Checks the wire codes whose set is open: message, component, embed, sticker and command types
 * and presence status. One template decodes each wire value, compares the resulting case and
 * encodes it again, so reading and writing are tested against the same table. Codes without a case
 * must read as unknown yet keep their value, while a value of another JSON kind must fail. A
 * second test covers values built in code, where an unknown may have no received value behind it.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>

#include "AmbrellCore/messages/AppCommand.h"
#include "AmbrellCore/messages/EmbedType.h"
#include "AmbrellCore/messages/MessageComponentTypes.h"
#include "AmbrellCore/messages/MessageType.h"
#include "AmbrellCore/models/PresenceStatus.h"
#include "AmbrellCore/models/StickerFormat.h"
#include "tests/support/DecodingChecks.h"

using namespace ambrell;
using tarnwick::test::decodingError;

namespace {

// Every listed wire value reads to its case; every unlisted one reads as `unknown` and keeps its value;
// both are written back exactly as they came. A value of another JSON kind still fails.
template <class T, class Case>
void expectOpenCodes(std::initializer_list<std::pair<Case, const char*>> listed,
                     std::initializer_list<const char*> unlisted, std::initializer_list<const char*> wrongKind) {
  // Wire texts are raw JSON, so string codes carry their own quotes, and the encoder's output can
  // be compared with the very text that was read.
  for (const auto& [kind, wire] : listed) {
    SCOPED_TRACE(wire);
    const T value = JSONDecoder().decode<T>(wire);
    EXPECT_EQ(value.kind(), kind);
    EXPECT_EQ(JSONEncoder().encode(value), wire);
  }
  for (const char* wire : unlisted) {
    SCOPED_TRACE(wire);
    const T value = JSONDecoder().decode<T>(wire);
    // The value equals unknown by kind; the code it still holds is checked by the line below.
    EXPECT_EQ(value, Case::unknown);
    EXPECT_EQ(JSONEncoder().encode(value), wire);
  }
  for (const char* wire : wrongKind) {
    SCOPED_TRACE(wire);
    // Only the failure itself counts here. The error kind is not compared, because one list may
    // mix wrong JSON kinds, fractions and null.
    decodingError<T>(wire);
  }
}

// Each block opens its own enum. They all have an enumerator named unknown, so bringing two of
// them into one scope would clash. The tables are written out by hand, so a case inserted in the
// wrong place shifts the codes after it and fails here.
TEST(OpenCodes, ListedCodesReadToTheirCasesAndOthersAsUnknownKeepingTheirValue) {
  {
    using enum MessageTypeCase;
    // no 13: every case after chFollowAdd is one above its position
    expectOpenCodes<MessageType, MessageTypeCase>({{defaultMsg, "0"},
                                                   {recipientAdd, "1"},
                                                   {recipientRemove, "2"},
                                                   {call, "3"},
                                                   {chNameChange, "4"},
                                                   {chIconChange, "5"},
                                                   {chPinnedMsg, "6"},
                                                   {guildMemberJoin, "7"},
                                                   {userPremiumGuildSub, "8"},
                                                   {userPremiumGuildSubTier1, "9"},
                                                   {userPremiumGuildSubTier2, "10"},
                                                   {userPremiumGuildSubTier3, "11"},
                                                   {chFollowAdd, "12"},
                                                   {guildDiscoveryDisqualified, "14"},
                                                   {guildDiscoveryRequalified, "15"},
                                                   {guildDiscoveryGraceInitial, "16"},
                                                   {guildDiscoveryGraceFinal, "17"},
                                                   {threadCreated, "18"},
                                                   {reply, "19"},
                                                   {chatInputCmd, "20"},
                                                   {threadStarterMsg, "21"},
                                                   {guildInviteReminder, "22"},
                                                   {contextMenuCmd, "23"},
                                                   {autoModAct, "24"}},
                                                  {"13", "25", "46", "68", "100", "-1"}, {"\"0\"", "1.5", "null"});
  }
  {
    using enum MessageComponentTypesCase;
    // 0 and 5 sit directly outside the named range of 1 to 4, which catches a bound that is off by
    // one.
    expectOpenCodes<MessageComponentTypes, MessageComponentTypesCase>(
        {{actionRow, "1"}, {button, "2"}, {selectMenu, "3"}, {textInput, "4"}}, {"0", "5", "9", "17", "-1"},
        {"\"1\"", "null"});
  }
  {
    using enum EmbedTypeCase;
    // Codes match exactly: "gifVid" is the enumerator's name and not its wire text, and "Rich"
    // differs from a listed code only in case, so both read as unknown. An empty string is also
    // kept as an unknown code, not treated as missing.
    expectOpenCodes<EmbedType, EmbedTypeCase>({{rich, "\"rich\""},
                                               {image, "\"image\""},
                                               {video, "\"video\""},
                                               {gifVid, "\"gifv\""},
                                               {article, "\"article\""},
                                               {link, "\"link\""},
                                               {autoMod, "\"auto_moderation_message\""}},
                                              {"\"gifVid\"", "\"Rich\"", "\"poll_result\"",
                                               "\"auto_moderation_notification\"", "\"safety_policy_notice\"", "\"\""},
                                              {"1", "null"});
  }
  {
    using enum StickerFormatCase;
    // The named codes run from 1 to 3, so 0 and 4 test both edges.
    expectOpenCodes<StickerFormat, StickerFormatCase>({{png, "1"}, {aPNG, "2"}, {lottie, "3"}}, {"0", "4", "-1"},
                                                      {"\"1\"", "null"});
  }
  {
    using enum PresenceStatusCase;
    // Matching is case-sensitive, so "Online" is not taken for online and is written back with its
    // capital letter.
    expectOpenCodes<PresenceStatus, PresenceStatusCase>(
        {{idle, "\"idle\""}, {dnd, "\"dnd\""}, {online, "\"online\""}, {offline, "\"offline\""},
         {invisible, "\"invisible\""}},
        {"\"Online\"", "\"away\"", "\"streaming\"", "\"\""}, {"1", "null"});
  }
  // A command type reads null as a slash command, which the other two do not.
  expectOpenCodes<AppCommand::CommandType, AppCommandTypeCase>(
      {{AppCommandTypeCase::slash, "1"}, {AppCommandTypeCase::user, "2"}, {AppCommandTypeCase::message, "3"}},
      {"0", "4", "5"}, {"\"1\"", "1.5"});
}

// Two comparisons are at work. Against a bare case only the kind counts, while between two values
// the raw code counts too.
TEST(OpenCodes, UnknownValuesStayApartAndABuiltUnknownHasNoValue) {
  EXPECT_EQ(MessageType::fromRaw(46), MessageType::unknown);
  // Both sides are unknown, yet 46 and 68 differ; treating them as equal would lose the only
  // information they carry.
  EXPECT_NE(MessageType::fromRaw(46), MessageType::fromRaw(68));
  // A named code read from the wire and the same case built in code must be equal, so callers need
  // not care where a value came from.
  EXPECT_EQ(MessageType::fromRaw(19), MessageType(MessageType::reply));
  // A built unknown has no received code and reports -1. Code -1 from the wire also reads as
  // unknown, so the raw value alone does not tell the two apart.
  EXPECT_EQ(MessageType(MessageType::unknown).rawValue(), -1);

  EXPECT_EQ(EmbedType::fromRaw("poll_result"), EmbedType::unknown);
  EXPECT_EQ(EmbedType::fromRaw("poll_result").rawValue(), "poll_result");
  EXPECT_FALSE(EmbedType::fromRaw("poll_result") == EmbedType::fromRaw("safety_policy_notice"));
  // The wire text "gifv" and the enumerator gifVid lead to the same value despite their different
  // spelling.
  EXPECT_EQ(EmbedType::fromRaw("gifv"), EmbedType(EmbedType::gifVid));
  EXPECT_EQ(EmbedType(EmbedType::unknown).rawValue(), "");
  // A default-constructed value is unknown and not the first listed case.
  EXPECT_EQ(EmbedType().kind(), EmbedType::unknown);
}

}  // namespace
