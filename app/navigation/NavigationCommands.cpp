/*
 * Moves the application's selection between channels and between guilds. A channel step reads the
 * guild, member and permissions from the server context, flattens the guild's channels into one
 * ordered walk, finds the selected channel in it and writes its neighbour back to the context. The
 * walk is rebuilt for each step, so it follows the current preferences and permissions. The jump
 * to the direct messages keeps one remembered guild id as its only state.
 */
#include "app/navigation/NavigationCommands.h"

#include "app/core/Preferences.h"
#include "app/core/ServerContext.h"
#include "app/core/UIState.h"
#include "app/navigation/ChannelOrder.h"
#include "app/navigation/CollectionWalk.h"

namespace tarnwick {

using ambrell::Channel;
using ambrell::ChannelType;

namespace {

const QString kDirectMessages = QStringLiteral("@me");

bool isWalkable(const Channel& channel, bool nsfwShown, const ChannelAccess& access) {
  return channel.type != ChannelType::category && channel.type != ChannelType::voice &&
         passesNsfwFilter(channel, nsfwShown) && isChannelVisible(channel, access);
}

}  // namespace

NavigationCommands::NavigationCommands(UIState& state, const Preferences& preferences, QObject* parent)
    : QObject(parent), state_(state), preferences_(preferences) {}

std::vector<Channel> NavigationCommands::sortChannels(const std::vector<Channel>& channels, bool nsfwShown,
                                                      const ChannelAccess& access) {
  std::vector<const Channel*> topLevel;
  std::vector<const Channel*> categories;
  for (const Channel& channel : channels) {
    // A category that itself has a parent is dropped here too, so its children never enter the
    // walk.
    if (channel.parent_id) continue;
    if (channel.type == ChannelType::category) categories.push_back(&channel);
    else if (isWalkable(channel, nsfwShown, access)) topLevel.push_back(&channel);
  }
  std::vector<Channel> walk;
  for (const Channel* channel : discordSorted(std::move(topLevel))) walk.push_back(*channel);
  for (const Channel* category : discordSorted(std::move(categories))) {
    std::vector<const Channel*> children;
    for (const Channel& channel : channels) {
      // Hidden categories are not filtered out: a child counts by its own visibility, whatever the
      // member may do in the category.
      if (channel.parent_id == category->id && isWalkable(channel, nsfwShown, access)) children.push_back(&channel);
    }
    for (const Channel* channel : discordSorted(std::move(children))) walk.push_back(*channel);
  }
  return walk;
}

void NavigationCommands::previousChannel() { step(false); }

void NavigationCommands::nextChannel() { step(true); }

void NavigationCommands::step(bool forward) {
  ServerContext& context = *state_.serverCtx();
  if (!context.guild()) return;
  const auto& member = context.member();
  const ChannelAccess access{&*context.guild(), member ? &*member : nullptr, context.basePermissions()};
  const std::vector<Channel> walk = sortChannels(context.guild()->channels, preferences_.nsfwShown(), access);
  if (walk.empty()) return;
  std::optional<Channel> target;
  // With nothing selected there is no neighbour to look for, so the step enters the walk at the
  // end it would come from.
  if (!context.channel()) target = forward ? walk.front() : walk.back();
  else target = forward ? after(walk, *context.channel(), true) : before(walk, *context.channel(), true);
  // Empty when the selected channel is not in the walk, a voice channel for example; the selection
  // then stays as it is.
  if (target) context.setChannel(std::move(target));
}

void NavigationCommands::toggleDirectMessages() {
  const QString selected = state_.selectedGuildID();
  if (selected == kDirectMessages) {
    if (previousServer_) state_.setSelectedGuildID(*previousServer_);
    return;
  }
  // An empty selection clears the memory, so the next toggle stays on the direct messages instead
  // of returning to an older guild.
  previousServer_ = selected.isEmpty() ? std::nullopt : std::optional(selected);
  state_.setSelectedGuildID(kDirectMessages);
}

}  // namespace tarnwick
