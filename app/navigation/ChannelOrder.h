#pragma once

#include <cstdint>
#include <vector>

#include "AmbrellCore/models/Channel.h"

namespace tarnwick {

// The one channel order of the client, used by the guild pane, the channel list and the navigation
// menu: conversations newest first, guild channels text-like before voice, then by position, then by
// id as text. Only the type of the first channel chooses the rule, so the test is not a consistent
// order over a mix of conversations and guild channels (or of channels with and without positions);
// the sort stays stable and safe there, with an order that is not fixed.

// A conversation's recency key: its last message id, else its own id, read as an unsigned 64-bit
// decimal ("+" allowed); 0 when that text is empty, not a number or too large.
uint64_t recencyKey(const ambrell::Channel& channel);

// Whether `a` must stand ahead of `b`.
bool channelPrecedes(const ambrell::Channel& a, const ambrell::Channel& b);

// The channels in the client's order; equal keys keep their order.
std::vector<ambrell::Channel> discordSorted(const std::vector<ambrell::Channel>& channels);
// The same order over borrowed channels, for callers that sort many lists of one set.
std::vector<const ambrell::Channel*> discordSorted(std::vector<const ambrell::Channel*> channels);

}  // namespace tarnwick
