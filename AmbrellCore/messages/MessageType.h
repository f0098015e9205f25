#pragma once

#include "AmbrellCore/coding/EnumCases.h"
#include "AmbrellCore/coding/OpenEnum.h"

namespace ambrell {

// The kinds of message this client names: an ordinary message, a reply, or a system message of some
// kind. The service has no code 13; the case names are shown for a system message that has no wording
// of its own.
enum class MessageTypeCase {
  defaultMsg = 0,
  recipientAdd = 1,
  recipientRemove = 2,
  call = 3,
  chNameChange = 4,
  chIconChange = 5,
  chPinnedMsg = 6,
  guildMemberJoin = 7,
  userPremiumGuildSub = 8,
  userPremiumGuildSubTier1 = 9,
  userPremiumGuildSubTier2 = 10,
  userPremiumGuildSubTier3 = 11,
  chFollowAdd = 12,
  guildDiscoveryDisqualified = 14,
  guildDiscoveryRequalified = 15,
  guildDiscoveryGraceInitial = 16,
  guildDiscoveryGraceFinal = 17,
  threadCreated = 18,
  reply = 19,
  chatInputCmd = 20,
  threadStarterMsg = 21,
  guildInviteReminder = 22,
  contextMenuCmd = 23,
  autoModAct = 24,
  unknown = -1,
};

constexpr auto jsonEnumCases(MessageTypeCase) {
  using enum MessageTypeCase;
  return json::IntCases<MessageTypeCase, 24>{"MessageType",
                                             {defaultMsg,
                                              recipientAdd,
                                              recipientRemove,
                                              call,
                                              chNameChange,
                                              chIconChange,
                                              chPinnedMsg,
                                              guildMemberJoin,
                                              userPremiumGuildSub,
                                              userPremiumGuildSubTier1,
                                              userPremiumGuildSubTier2,
                                              userPremiumGuildSubTier3,
                                              chFollowAdd,
                                              guildDiscoveryDisqualified,
                                              guildDiscoveryRequalified,
                                              guildDiscoveryGraceInitial,
                                              guildDiscoveryGraceFinal,
                                              threadCreated,
                                              reply,
                                              chatInputCmd,
                                              threadStarterMsg,
                                              guildInviteReminder,
                                              contextMenuCmd,
                                              autoModAct}};
}

// The kind of a message. The service keeps adding kinds (polls, forwards and more): a code this client
// does not name (13, above 24, negative) is `unknown`, keeps its code and is written back as it came.
struct MessageType : OpenEnum<MessageType, MessageTypeCase> {
  using OpenEnum::OpenEnum;
  using enum MessageTypeCase;
};

}  // namespace ambrell
