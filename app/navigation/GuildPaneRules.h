#pragma once

#include <optional>

#include <QString>

#include "AmbrellCore/models/Channel.h"

namespace tarnwick {

// The rules of the guild pane's chrome.

// The connection banner under the channel list: none while the session is connected and the network
// reachable; otherwise its text, symbol and colour follow reachability alone.
struct ConnectionBanner {
  QString text;
  QString symbol;
  bool reachable = false;  // orange "Reconnecting..." when true, red "No network connectivity" when false
};
std::optional<ConnectionBanner> connectionBanner(bool connected, bool reachable);

// The symbol beside the channel's title: "at" for a direct message, "person.2.fill" for a group,
// "number" for every other channel and when none is selected.
QString channelTitleIcon(const std::optional<ambrell::Channel>& channel);

}  // namespace tarnwick
