#pragma once

#include <optional>

#include <QString>

#include "Ambrell/gateway/IDMap.h"
#include "AmbrellCore/models/Channel.h"
#include "AmbrellCore/models/User.h"

namespace tarnwick {

// What a channel or direct message is called on screen: its name; without one, the user names of
// its recipients found in `users` (callers pass the session cache's known users), in the order of
// its recipient ids, joined with ", " (ids not found are skipped, so the label may be empty);
// without either, nothing.
std::optional<QString> channelLabel(const ambrell::Channel& channel, const ambrell::IDMap<ambrell::User>& users);

}  // namespace tarnwick
