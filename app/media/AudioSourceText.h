#pragma once

#include <optional>

#include <QString>

#include "AmbrellCore/models/Channel.h"
#include "AmbrellCore/models/PreloadedGuild.h"

namespace tarnwick {

// Where a queued audio file comes from, as the media controller shows it under the title: the
// pane's guild name, " > #" and the channel's name ("Friends > #music"); a channel without a name
// (a direct message) adds nothing after the "#" ("DMs > #"). Without a guild in the pane there is
// nothing to name before it, so the text starts at "#".
QString audioSourceText(const std::optional<ambrell::PreloadedGuild>& guild, const std::optional<ambrell::Channel>& channel);

}  // namespace tarnwick
