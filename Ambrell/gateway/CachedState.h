#pragma once

#include <optional>
#include <vector>

#include "Ambrell/gateway/IDMap.h"
#include "AmbrellCore/gateway/ReadyEvt.h"
#include "AmbrellCore/messages/Message.h"
#include "AmbrellCore/models/Channel.h"
#include "AmbrellCore/models/CurrentUser.h"
#include "AmbrellCore/models/Member.h"
#include "AmbrellCore/models/PreloadedGuild.h"
#include "AmbrellCore/models/User.h"

namespace ambrell {

// What the current gateway session knows of the signed-in account: its guilds, its own member record
// in each of them, its direct-message channels, the account itself and the users READY delivered. A
// plain value: the session owns the one current instance and publishes it whole; readers get
// snapshots. No `user` means that no READY has reached this instance.
struct CachedState {
  IDMap<PreloadedGuild> guilds;
  // The account's own member record per guild id; never another user's.
  IDMap<Member> members;
  // In the order READY listed them.
  std::vector<Channel> dms;
  std::optional<CurrentUser> user;
  IDMap<User> users;

  // Merges a READY into the cache: guilds and users are replaced entry by entry (others stay), the
  // direct messages and the account are replaced whole, and each guild's member entry follows its
  // list in `merged_members` (the list at a guild's position; removed when the account is not in it).
  // Lists beyond the last guild belong to no guild and are skipped.
  void configure(const ReadyEvt& ready);

  // A message created in a cached direct-message channel becomes that channel's last message; a
  // message of any other channel changes nothing. Only the first channel with the id is updated.
  void appendOrReplace(const Message& message);
};

}  // namespace ambrell
