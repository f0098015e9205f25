#pragma once

#include "AmbrellCore/coding/EnumCases.h"
#include "AmbrellCore/coding/OpenTextEnum.h"

namespace ambrell {

// The online statuses this client names; on the wire, each by its name as text.
// `json::enumFromRaw<PresenceStatusCase>(text)` takes the exact text (letter case included).
enum class PresenceStatusCase { idle, dnd, online, offline, invisible, unknown };

constexpr auto jsonEnumCases(PresenceStatusCase) {
  using enum PresenceStatusCase;
  return json::TextCases<PresenceStatusCase, 5>{
      "PresenceStatus",
      {{{idle, "idle"}, {dnd, "dnd"}, {online, "online"}, {offline, "offline"}, {invisible, "invisible"}}}};
}

// A user's online status. The service has added statuses before: a text this client does not name is
// `unknown` (shown as offline), keeps its text and is written back as it came, so that one new status
// never fails the presences around it.
struct PresenceStatus : OpenTextEnum<PresenceStatus, PresenceStatusCase> {
  using OpenTextEnum::OpenTextEnum;
  using enum PresenceStatusCase;
};

}  // namespace ambrell
