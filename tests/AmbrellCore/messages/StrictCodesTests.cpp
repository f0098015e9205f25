/*
 * Pins the JSON codes of nine enums in both directions, so that renumbering or renaming a case
 * cannot silently change what is read or sent. A single table-driven helper does the work: it
 * takes the pairs of case and JSON text, then the texts that must be refused. The refused values
 * mostly sit just outside the listed range, in a gap inside it, or differ from a listed text only
 * in case or ending.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>

#include "AmbrellCore/messages/AllowedMentionTypes.h"
#include "AmbrellCore/messages/CommandOptionType.h"
#include "AmbrellCore/messages/InteractionType.h"
#include "AmbrellCore/messages/MembershipState.h"
#include "AmbrellCore/messages/MessageActivityType.h"
#include "AmbrellCore/models/IntegrationType.h"
#include "AmbrellCore/models/InteractionExpireBehaviour.h"
#include "AmbrellCore/models/StageDiscovery.h"
#include "AmbrellCore/models/StickerType.h"
#include "tests/support/DecodingChecks.h"

using namespace ambrell;
using tarnwick::test::decodingError;
using Kind = DecodingError::Kind;

namespace {

// Every listed wire value reads to its case and is written back unchanged; every unlisted one fails with
// data-corrupted. None of these codes has a fallback case (message, embed, component and sticker-format
// kinds and presence statuses have one: OpenCodesTests.cpp).
template <class E>
void expectStrictCodes(std::initializer_list<std::pair<E, const char*>> listed,
                       std::initializer_list<const char*> unlisted) {
  // The texts are raw JSON, so a string code carries its own quotes: "\"roles\"" is the JSON
  // string, while "1" is the number 1.
  for (const auto& [code, wire] : listed) {
    // Names the code in a failure message, since every row fails on the same source line.
    SCOPED_TRACE(wire);
    EXPECT_EQ(JSONDecoder().decode<E>(wire), code);
    EXPECT_EQ(JSONEncoder().encode(code), wire);
  }
  for (const char* wire : unlisted) {
    SCOPED_TRACE(wire);
    // Only the kind is compared. A refused code has the right JSON type but no matching case, so a
    // type mismatch here would be a failure of the test.
    EXPECT_EQ(decodingError<E>(wire).kind(), Kind::dataCorrupted);
  }
}

TEST(StrictCodes, ListedCodesReadToTheirCasesAndOthersFail) {
  {
    using enum MessageActivityType;
    // The enum has to be named as template argument because it cannot be deduced from nested
    // braces. 4 is a gap between listen (3) and joinRequest (5), so a plain range check from 1 to
    // 5 would wrongly accept it.
    expectStrictCodes<MessageActivityType>({{join, "1"}, {spectate, "2"}, {listen, "3"}, {joinRequest, "5"}},
                                           {"0", "4", "6", "-1"});
  }
  {
    using enum AllowedMentionTypes;
    // the case names are singular, the wire texts plural but for "everyone"
    expectStrictCodes<AllowedMentionTypes>({{role, "\"roles\""}, {user, "\"users\""}, {everyone, "\"everyone\""}},
                                           {"\"role\"", "\"user\"", "\"Everyone\"", "\"\""});
  }
  expectStrictCodes<StickerType>({{StickerType::standard, "1"}, {StickerType::guild, "2"}}, {"0", "3"});
  expectStrictCodes<StageDiscovery>({{StageDiscovery::public_, "1"}, {StageDiscovery::guildOnly, "2"}}, {"0", "3"});
  {
    using enum InteractionType;
    expectStrictCodes<InteractionType>({{ping, "1"},
                                        {applicationCmd, "2"},
                                        {messageComponent, "3"},
                                        {applicationCmdAutocomplete, "4"},
                                        {modalSubmit, "5"}},
                                       {"0", "6", "-1"});
  }
  {
    using enum CommandOptionType;
    // Each `using enum` sits in its own block since case names repeat: `user` and `role` belong to
    // AllowedMentionTypes as well, and would clash in a shared scope.
    expectStrictCodes<CommandOptionType>({{subCommand, "1"},
                                          {subCommandGroup, "2"},
                                          {string, "3"},
                                          {integer, "4"},
                                          {boolean, "5"},
                                          {user, "6"},
                                          {channel, "7"},
                                          {role, "8"},
                                          {mentionable, "9"},
                                          {number, "10"},
                                          {attachment, "11"}},
                                         {"0", "12"});
  }
  expectStrictCodes<MembershipState>({{MembershipState::invited, "1"}, {MembershipState::accepted, "2"}}, {"0", "3"});
  {
    using enum IntegrationType;
    // Matching is case-sensitive, so "YouTube" is refused although "youtube" reads.
    expectStrictCodes<IntegrationType>({{youtube, "\"youtube\""}, {twitch, "\"twitch\""}, {discord, "\"discord\""}},
                                       {"\"YouTube\"", "\"Twitch\"", "\"guild_subscription\""});
  }
  // Here 0 is a real code, removeRole, so the values to refuse start at -1 below and 2 above.
  expectStrictCodes<InteractionExpireBehaviour>(
      {{InteractionExpireBehaviour::removeRole, "0"}, {InteractionExpireBehaviour::kick, "1"}}, {"2", "-1"});
}

}  // namespace
