#pragma once

#include "AmbrellCore/coding/EnumCases.h"

namespace ambrell {

// A user's online status; on the wire, its name as text. `json::enumFromRaw<PresenceStatus>(text)` takes
// the exact text (letter case included) and `json::rawValue(status)` gives it.
enum class PresenceStatus { idle, dnd, online, offline, invisible };

constexpr auto jsonEnumCases(PresenceStatus) {
  using enum PresenceStatus;
  return json::TextCases<PresenceStatus, 5>{
      "PresenceStatus",
      {{{idle, "idle"}, {dnd, "dnd"}, {online, "online"}, {offline, "offline"}, {invisible, "invisible"}}}};
}

}  // namespace ambrell
