#pragma once

#include <optional>
#include <string_view>

#include "Ambrell/settings/UserSettings.pb.h"

namespace ambrell {

// The root settings message that changes only the user's presence: `status` holds the raw presence
// text ("online", "idle", "dnd", "invisible", "offline") and, when a custom status is set, a custom
// status carrying just its text (the empty text included). No emoji, expiry or game flag is written,
// and no other group is present, so the update touches nothing else.
Discord::UserSettings statusOnlySettings(std::string_view status, std::optional<std::string_view> customStatusText);

}  // namespace ambrell
