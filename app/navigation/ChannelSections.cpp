#include "app/navigation/ChannelSections.h"

#include <string_view>
#include <unordered_map>

#include "AmbrellCore/coding/HybridSnowflake.h"
#include "app/navigation/ChannelListModel.h"
#include "app/navigation/ChannelOrder.h"

namespace tarnwick {

using ambrell::Channel;
using ambrell::ChannelType;

bool isChannelVisible(const Channel& channel, const ChannelAccess& access) {
  if (!access.guild || !access.member || channel.type == ChannelType::category) return true;
  const ambrell::Permissions permissions =
      ChannelListModel::computeOverwrites(channel, access.guild->id, *access.member, access.basePermissions);
  return permissions.contains(ambrell::Permissions::viewChannel);
}

bool passesNsfwFilter(const Channel& channel, bool nsfwShown) { return nsfwShown || !channel.nsfw.value_or(false); }

std::vector<ChannelSection> channelSections(const std::vector<Channel>& channels, const ChannelAccess& access,
                                            bool nsfwShown) {
  std::vector<const Channel*> uncategorised;
  std::vector<const Channel*> categories;
  std::unordered_map<ambrell::Snowflake, std::vector<const Channel*>> children;
  for (const Channel& channel : channels) {
    if (!isChannelVisible(channel, access)) continue;
    const bool isCategory = channel.type == ChannelType::category;
    if (!channel.parent_id) {
      if (isCategory) categories.push_back(&channel);
      else if (passesNsfwFilter(channel, nsfwShown)) uncategorised.push_back(&channel);
    } else if (passesNsfwFilter(channel, nsfwShown)) {
      children[*channel.parent_id].push_back(&channel);
    }
  }

  std::vector<ChannelSection> sections;
  if (!uncategorised.empty()) sections.push_back({nullptr, discordSorted(std::move(uncategorised))});
  for (const Channel* category : discordSorted(std::move(categories))) {
    const auto found = children.find(category->id);
    if (found == children.end() || found->second.empty()) continue;
    sections.push_back({category, discordSorted(std::move(found->second))});
    // A second category with the same id finds no children left, as it would in a list keyed by id.
    children.erase(found);
  }
  return sections;
}

const char* uncategorisedHeaderKey(const ambrell::PreloadedGuild* guild) {
  return guild && guild->properties.id == ambrell::PreloadedGuild::directMessagesID ? "dm" : "server.channel.noCategory";
}

bool hasUnreadDot(const Channel& channel, const ambrell::IDMap<ambrell::ReadStateEntry>& readState) {
  const auto entry = readState.find(channel.id);
  if (entry == readState.end() || !entry->second.last_message_id || !channel.last_message_id) return false;
  const std::optional<int64_t> newest = ambrell::parseDecimalInt64(*channel.last_message_id);
  return newest && entry->second.last_message_id->intValue() < *newest;
}

}  // namespace tarnwick
