#include "Ambrell/gateway/CachedState.h"

#include <algorithm>

namespace ambrell {

void CachedState::configure(const ReadyEvt& ready) {
  for (const PreloadedGuild& guild : ready.guilds) guilds.insert_or_assign(guild.id, guild);
  dms = ready.private_channels;
  user = ready.user;
  for (const User& readyUser : ready.users) users.insert_or_assign(readyUser.id, readyUser);

  const std::size_t memberLists = std::min(ready.merged_members.size(), ready.guilds.size());
  for (std::size_t index = 0; index < memberLists; ++index) {
    const std::string& guildID = ready.guilds[index].id;
    const std::vector<Member>& list = ready.merged_members[index];
    // Only `user_id` names the account: a member without it is never the account's own.
    const auto own = std::find_if(list.begin(), list.end(),
                                  [&](const Member& member) { return member.user_id == ready.user.id; });
    if (own != list.end()) members.insert_or_assign(guildID, *own);
    else members.erase(guildID);
  }
}

void CachedState::appendOrReplace(const Message& message) {
  // Read once as an id, the channel compares with each cached one as a number instead of as text.
  const Snowflake channelID(message.channel_id());
  const auto channel =
      std::find_if(dms.begin(), dms.end(), [&](const Channel& dm) { return dm.id == channelID; });
  if (channel != dms.end()) channel->last_message_id = message.id();
}

}  // namespace ambrell
