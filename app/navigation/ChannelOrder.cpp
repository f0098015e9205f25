#include "app/navigation/ChannelOrder.h"

#include "AmbrellCore/util/DecimalText.h"
#include "app/navigation/StableMergeSort.h"

namespace tarnwick {

using ambrell::Channel;
using ambrell::ChannelType;

namespace {

bool takesRecencyRule(const Channel& channel) {
  return channel.type == ChannelType::dm || channel.type == ChannelType::groupDM;
}

bool isVoice(const Channel& channel) { return channel.type == ChannelType::voice; }

// A channel with its recency key read once, so a sort parses each id once rather than per comparison.
struct Keyed {
  const Channel* channel = nullptr;
  uint64_t recency = 0;
};

bool precedes(const Channel& a, uint64_t recencyA, const Channel& b, uint64_t recencyB) {
  if (takesRecencyRule(a)) return recencyB < recencyA;
  if (isVoice(a) != isVoice(b)) return isVoice(b);
  if (a.position && b.position) return *a.position < *b.position;
  return a.id < b.id;
}

std::vector<Keyed> sortedKeys(std::vector<Keyed> keyed) {
  stableMergeSort(keyed, [](const Keyed& a, const Keyed& b) {
    return precedes(*a.channel, a.recency, *b.channel, b.recency);
  });
  return keyed;
}

}  // namespace

uint64_t recencyKey(const Channel& channel) {
  const std::string& key = channel.last_message_id ? *channel.last_message_id : channel.id;
  return ambrell::parseDecimal<uint64_t>(key).value_or(0);
}

bool channelPrecedes(const Channel& a, const Channel& b) { return precedes(a, recencyKey(a), b, recencyKey(b)); }

std::vector<Channel> discordSorted(const std::vector<Channel>& channels) {
  std::vector<const Channel*> borrowed;
  borrowed.reserve(channels.size());
  for (const Channel& channel : channels) borrowed.push_back(&channel);
  std::vector<Channel> sorted;
  sorted.reserve(channels.size());
  for (const Channel* channel : discordSorted(std::move(borrowed))) sorted.push_back(*channel);
  return sorted;
}

std::vector<const Channel*> discordSorted(std::vector<const Channel*> channels) {
  std::vector<Keyed> keyed;
  keyed.reserve(channels.size());
  for (const Channel* channel : channels) keyed.push_back({channel, recencyKey(*channel)});
  keyed = sortedKeys(std::move(keyed));
  for (std::size_t index = 0; index < keyed.size(); ++index) channels[index] = keyed[index].channel;
  return channels;
}

}  // namespace tarnwick
