#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "AmbrellCore/models/Channel.h"
#include "AmbrellCore/models/PermOverwrite.h"

namespace tarnwick::test {

// Channels for the navigation tables, with only what the rules read.
struct ChannelSpec {
  std::string id;
  ambrell::ChannelType type = ambrell::ChannelType::text;
  std::optional<int64_t> position;
  std::optional<std::string> parent;
  std::optional<std::string> name;
  std::optional<bool> nsfw;
  std::optional<std::string> lastMessage;
  std::optional<std::vector<ambrell::PermOverwrite>> overwrites;
  std::optional<std::vector<std::string>> recipients;
};

inline ambrell::Channel makeChannel(const ChannelSpec& spec) {
  ambrell::Channel channel;
  channel.id = spec.id;
  channel.type = spec.type;
  channel.position = spec.position;
  channel.parent_id = spec.parent;
  channel.name = spec.name ? spec.name : std::optional(spec.id);
  channel.nsfw = spec.nsfw;
  channel.last_message_id = spec.lastMessage;
  channel.permission_overwrites = spec.overwrites;
  channel.recipient_ids = spec.recipients;
  return channel;
}

inline std::vector<ambrell::Channel> makeChannels(const std::vector<ChannelSpec>& specs) {
  std::vector<ambrell::Channel> channels;
  for (const auto& spec : specs) channels.push_back(makeChannel(spec));
  return channels;
}

inline std::vector<std::string> idsOf(const std::vector<ambrell::Channel>& channels) {
  std::vector<std::string> ids;
  for (const auto& channel : channels) ids.push_back(channel.id);
  return ids;
}

inline std::vector<std::string> idsOf(const std::vector<const ambrell::Channel*>& channels) {
  std::vector<std::string> ids;
  for (const auto* channel : channels) ids.push_back(channel->id);
  return ids;
}

}  // namespace tarnwick::test
