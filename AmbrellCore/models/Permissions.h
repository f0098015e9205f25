/*
 * Defines the permission set as a typed 64-bit mask, with one named constant for each bit from 0
 * to 40. The struct first declares the constants, and the definitions after it give them their
 * values. Sets travel as decimal text through fromJSON and toJSON, which work on the whole raw
 * value and not on the named bits.
 */
#pragma once

#include <cstdint>
#include <string>

#include "AmbrellCore/coding/OptionSet.h"

namespace ambrell {

// A set of permissions in a guild or a channel, over an unsigned 64-bit value. The service sends it as
// decimal text; bits without a member (the service adds new ones) are kept.
struct Permissions : OptionSet<Permissions, uint64_t> {
  using OptionSet::OptionSet;

  // These are declared `static const` without a value because Permissions is still incomplete
  // inside its own body, so no constant of the type can be built yet. A new permission needs two
  // lines: a declaration here and an `inline constexpr` definition below the struct.
  static const Permissions createInstantInvite;
  static const Permissions kickMembers;
  static const Permissions banMembers;
  static const Permissions administrator;
  static const Permissions manageChannels;
  static const Permissions manageGuild;
  static const Permissions addReactions;
  static const Permissions viewAuditLog;
  static const Permissions prioritySpeaker;
  static const Permissions stream;
  static const Permissions viewChannel;
  static const Permissions sendMessages;
  static const Permissions sendTTSMessages;
  static const Permissions manageMessages;
  static const Permissions embedLinks;
  static const Permissions attachFiles;
  static const Permissions readMessageHistory;
  static const Permissions mentionEveryone;
  static const Permissions useExternalEmojis;
  static const Permissions viewGuildInsights;
  static const Permissions connect;
  static const Permissions speak;
  static const Permissions muteMembers;
  static const Permissions deafenMembers;
  static const Permissions moveMembers;
  static const Permissions useVAD;
  static const Permissions changeNickname;
  static const Permissions manageNicknames;
  static const Permissions manageRoles;
  static const Permissions manageWebhooks;
  static const Permissions manageEmojisAndStickers;
  static const Permissions useApplicationCommands;
  static const Permissions requestToSpeak;
  static const Permissions manageEvents;
  static const Permissions manageThreads;
  static const Permissions createPublicThreads;
  static const Permissions createPrivateThreads;
  static const Permissions useExternalStickers;
  static const Permissions sendMessagesInThreads;
  static const Permissions useEmbeddedActivities;
  static const Permissions moderateMembers;

  // "Permissions(8)": the raw value in decimal.
  std::string debugDescription() const;

  // A JSON string of decimal digits (an optional "+" first). A text that is empty, holds anything else
  // or does not fit in 64 bits reads as the empty set rather than failing the role, guild or channel
  // around it; a value that is not a string is a type mismatch.
  static Permissions fromJSON(const JSONValue& value);
  // Writes the raw value as a decimal string, unnamed bits included. Text is not always returned
  // as it came: "+8" is written back as "8", and text that could not be read as "0".
  boost::json::value toJSON() const;
};

// `inline` lets each source file that includes this header share one definition, and `constexpr`
// fixes the value at compile time, so no start-up order matters. The shifted 1 is a uint64_t
// because a plain int is too narrow for the higher positions.
inline constexpr Permissions Permissions::createInstantInvite{uint64_t{1} << 0};
inline constexpr Permissions Permissions::kickMembers{uint64_t{1} << 1};
inline constexpr Permissions Permissions::banMembers{uint64_t{1} << 2};
// Raw value 8, this one bit alone: the set does not contain the other permissions, so a test for
// another bit does not succeed just because this one is set.
inline constexpr Permissions Permissions::administrator{uint64_t{1} << 3};
inline constexpr Permissions Permissions::manageChannels{uint64_t{1} << 4};
inline constexpr Permissions Permissions::manageGuild{uint64_t{1} << 5};
inline constexpr Permissions Permissions::addReactions{uint64_t{1} << 6};
inline constexpr Permissions Permissions::viewAuditLog{uint64_t{1} << 7};
inline constexpr Permissions Permissions::prioritySpeaker{uint64_t{1} << 8};
inline constexpr Permissions Permissions::stream{uint64_t{1} << 9};
inline constexpr Permissions Permissions::viewChannel{uint64_t{1} << 10};
// Raw value 2048. Together with viewChannel (1024) it makes 3072, sent as the text "3072".
inline constexpr Permissions Permissions::sendMessages{uint64_t{1} << 11};
inline constexpr Permissions Permissions::sendTTSMessages{uint64_t{1} << 12};
inline constexpr Permissions Permissions::manageMessages{uint64_t{1} << 13};
inline constexpr Permissions Permissions::embedLinks{uint64_t{1} << 14};
inline constexpr Permissions Permissions::attachFiles{uint64_t{1} << 15};
inline constexpr Permissions Permissions::readMessageHistory{uint64_t{1} << 16};
inline constexpr Permissions Permissions::mentionEveryone{uint64_t{1} << 17};
inline constexpr Permissions Permissions::useExternalEmojis{uint64_t{1} << 18};
inline constexpr Permissions Permissions::viewGuildInsights{uint64_t{1} << 19};
inline constexpr Permissions Permissions::connect{uint64_t{1} << 20};
inline constexpr Permissions Permissions::speak{uint64_t{1} << 21};
inline constexpr Permissions Permissions::muteMembers{uint64_t{1} << 22};
inline constexpr Permissions Permissions::deafenMembers{uint64_t{1} << 23};
inline constexpr Permissions Permissions::moveMembers{uint64_t{1} << 24};
inline constexpr Permissions Permissions::useVAD{uint64_t{1} << 25};
inline constexpr Permissions Permissions::changeNickname{uint64_t{1} << 26};
inline constexpr Permissions Permissions::manageNicknames{uint64_t{1} << 27};
inline constexpr Permissions Permissions::manageRoles{uint64_t{1} << 28};
inline constexpr Permissions Permissions::manageWebhooks{uint64_t{1} << 29};
inline constexpr Permissions Permissions::manageEmojisAndStickers{uint64_t{1} << 30};
// Raw value 2147483648, one more than a signed 32-bit integer can hold.
inline constexpr Permissions Permissions::useApplicationCommands{uint64_t{1} << 31};
// Raw value 4294967296, the first constant that does not fit in 32 bits; narrowing a set to 32
// bits would drop this one and those after it.
inline constexpr Permissions Permissions::requestToSpeak{uint64_t{1} << 32};
inline constexpr Permissions Permissions::manageEvents{uint64_t{1} << 33};
inline constexpr Permissions Permissions::manageThreads{uint64_t{1} << 34};
inline constexpr Permissions Permissions::createPublicThreads{uint64_t{1} << 35};
inline constexpr Permissions Permissions::createPrivateThreads{uint64_t{1} << 36};
inline constexpr Permissions Permissions::useExternalStickers{uint64_t{1} << 37};
// A bit of its own, apart from sendMessages at position 11; neither one includes the other.
inline constexpr Permissions Permissions::sendMessagesInThreads{uint64_t{1} << 38};
inline constexpr Permissions Permissions::useEmbeddedActivities{uint64_t{1} << 39};
// The highest named bit, raw value 1099511627776. All the named bits together make 2199023255551,
// so any larger raw value holds at least one unnamed bit.
inline constexpr Permissions Permissions::moderateMembers{uint64_t{1} << 40};

}  // namespace ambrell
