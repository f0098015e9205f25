#pragma once

#include <string>
#include <vector>

#include "Ambrell/gateway/IDMap.h"
#include "AmbrellCore/models/Channel.h"
#include "AmbrellCore/models/Member.h"
#include "AmbrellCore/models/Permissions.h"
#include "AmbrellCore/models/PreloadedGuild.h"
#include "AmbrellCore/models/ReadStateEntry.h"

namespace tarnwick {

// What the signed-in member's permissions let the channel list show: the guild shown (none before
// the pane has one), the member's record in it (none until the session has it) and its base
// permissions.
struct ChannelAccess {
  const ambrell::PreloadedGuild* guild = nullptr;
  const ambrell::Member* member = nullptr;
  ambrell::Permissions basePermissions;
};

// A channel is listed unless the member, known in a known guild, lacks VIEW_CHANNEL in it; categories
// are always listed (whether they get a section depends on their children).
bool isChannelVisible(const ambrell::Channel& channel, const ChannelAccess& access);

// Hidden only when the channel is marked NSFW and the user chose not to see such channels.
bool passesNsfwFilter(const ambrell::Channel& channel, bool nsfwShown);

// One section of the channel list: the channels without a category (no `category`), or one category
// with its channels; each in the client's channel order.
struct ChannelSection {
  const ambrell::Channel* category = nullptr;
  std::vector<const ambrell::Channel*> channels;
};

// The sections of the list, borrowing from `channels`: first the visible channels without a category
// that pass the NSFW filter (left out when there is none), then one section per top-level category, in
// the channel order, holding its visible children that pass the filter. A category without such a
// child gets no section, and a channel whose parent names no top-level category is in none.
std::vector<ChannelSection> channelSections(const std::vector<ambrell::Channel>& channels, const ChannelAccess& access,
                                            bool nsfwShown);

// The localisation key of the section of channels without a category: "dm" in the direct-message
// list, else "server.channel.noCategory".
const char* uncategorisedHeaderKey(const ambrell::PreloadedGuild* guild);

// Whether the row shows the unread dot: the channel's last message (a readable decimal id) is newer
// than the last one read (an entry's unreadable id counts as 0). No entry, no dot.
bool hasUnreadDot(const ambrell::Channel& channel, const ambrell::IDMap<ambrell::ReadStateEntry>& readState);

}  // namespace tarnwick
