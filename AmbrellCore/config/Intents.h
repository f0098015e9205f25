/*
 * Defines the gateway intents as single bits of a 64-bit option set, with three combined masks.
 * The constants are declared in the struct but defined after it, because Intents is still
 * incomplete inside its own body; inline lets several translation units include the definitions.
 * The masks repeat bit numbers instead of naming flags, so adding or moving a flag means updating
 * them too.
 */
#pragma once

#include <cstdint>

#include "AmbrellCore/coding/OptionSet.h"

namespace ambrell {

// The gateway intents of a bot. Bits 17 to 19 belong to no flag and are kept as given.
struct Intents : OptionSet<Intents, int64_t> {
  using OptionSet::OptionSet;

  static const Intents guilds;
  static const Intents guildMembers;
  static const Intents guildBans;
  static const Intents emoteSticker;
  static const Intents integrations;
  static const Intents webhooks;
  static const Intents guildInvites;
  static const Intents voiceStates;
  static const Intents presences;
  static const Intents messages;
  static const Intents reactions;
  static const Intents msgTyping;
  static const Intents directMsgs;
  static const Intents dmReactions;
  static const Intents dmMsgTyping;
  static const Intents messageContent;
  static const Intents scheduledEvt;
  static const Intents autoModCfg;
  static const Intents autoModExec;

  static const Intents privileged;
  static const Intents unprivileged;
  static const Intents all;
};

inline constexpr Intents Intents::guilds{1 << 0};
inline constexpr Intents Intents::guildMembers{1 << 1};
inline constexpr Intents Intents::guildBans{1 << 2};
inline constexpr Intents Intents::emoteSticker{1 << 3};
inline constexpr Intents Intents::integrations{1 << 4};
inline constexpr Intents Intents::webhooks{1 << 5};
inline constexpr Intents Intents::guildInvites{1 << 6};
inline constexpr Intents Intents::voiceStates{1 << 7};
inline constexpr Intents Intents::presences{1 << 8};
inline constexpr Intents Intents::messages{1 << 9};
inline constexpr Intents Intents::reactions{1 << 10};
inline constexpr Intents Intents::msgTyping{1 << 11};
inline constexpr Intents Intents::directMsgs{1 << 12};
inline constexpr Intents Intents::dmReactions{1 << 13};
inline constexpr Intents Intents::dmMsgTyping{1 << 14};
inline constexpr Intents Intents::messageContent{1 << 15};
inline constexpr Intents Intents::scheduledEvt{1 << 16};
// Numbering resumes at 20, leaving out bits 17 to 19.
inline constexpr Intents Intents::autoModCfg{1 << 20};
inline constexpr Intents Intents::autoModExec{1 << 21};

// Bits 1, 8 and 15 are guildMembers, presences and messageContent: 2 + 256 + 32768 = 33026.
inline constexpr Intents Intents::privileged{(1 << 1) | (1 << 8) | (1 << 15)};
// (1 << 17) - 1 = 131071 sets bits 0 to 16. Subtracting 33026 clears just the privileged bits,
// without borrowing, because each is set in that range; 98045 remains, and bits 20 and 21 bring it
// to 3243773.
inline constexpr Intents Intents::unprivileged{((1 << 17) - 1 - ((1 << 1) | (1 << 8) | (1 << 15))) | (1 << 20) |
                                               (1 << 21)};
// Equals privileged | unprivileged, 3276799, so bits 17 to 19 are not in it.
inline constexpr Intents Intents::all{((1 << 17) - 1) | (1 << 20) | (1 << 21)};

}  // namespace ambrell
