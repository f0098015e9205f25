#pragma once

#include <string>
#include <vector>

#include "Ambrell/settings/UserSettings.pb.h"
#include "AmbrellCore/models/GuildFolderItem.h"
#include "AmbrellCore/models/Presence.h"

namespace ambrell {

// The records the session takes from the user's settings message.

// The signed-in user's own presence from the status settings: the status whose text matches exactly
// (letter case included), `online` for any other text and for none, shown on the desktop client only;
// a custom status, also one with empty text, becomes the one "Custom Status" activity carrying its
// text. Its emoji and expiry are not carried over.
Presence presenceFromProtoStatus(const StatusSettings& status, std::string id);

// One folder of the server list. Ids become decimal text (a negative folder id keeps its sign). The
// colour is stored unsigned; one beyond the signed 64-bit range is left absent rather than wrapped.
GuildFolderItem guildFolderItemFromProto(const GuildFolder& folder);

// Every folder of the settings, in the user's order; none when the settings hold no folders.
std::vector<GuildFolderItem> guildFoldersFromSettings(const Discord::UserSettings& settings);

}  // namespace ambrell
