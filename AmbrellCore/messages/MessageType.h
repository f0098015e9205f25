#pragma once

#include "AmbrellCore/coding/EnumCases.h"

namespace ambrell {

// The kind of a message: an ordinary message, a reply, or a system message of some kind. The service
// has no code 13; the case names are shown for a system message that has no wording of its own.
enum class MessageType {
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
};

constexpr auto jsonEnumCases(MessageType) {
  using enum MessageType;
  return json::IntCases<MessageType, 24>{"MessageType",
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

}  // namespace ambrell
