/*
 * Pure functions that pick the pane's connection banner and title symbol from the state passed in.
 */
#include "app/navigation/GuildPaneRules.h"

namespace tarnwick {

std::optional<ConnectionBanner> connectionBanner(bool connected, bool reachable) {
  if (connected && reachable) return std::nullopt;
  if (reachable) return ConnectionBanner{QStringLiteral("Reconnecting..."), QStringLiteral("arrow.clockwise"), true};
  // Also reached while the session still counts as connected: an unreachable network alone is
  // enough to show this banner.
  return ConnectionBanner{QStringLiteral("No network connectivity"), QStringLiteral("bolt.horizontal.fill"), false};
}

QString channelTitleIcon(const std::optional<ambrell::Channel>& channel) {
  if (channel && channel->type == ambrell::ChannelType::dm) return QStringLiteral("at");
  if (channel && channel->type == ambrell::ChannelType::groupDM) return QStringLiteral("person.2.fill");
  return QStringLiteral("number");
}

}  // namespace tarnwick
