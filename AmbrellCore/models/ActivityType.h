#pragma once

#include "AmbrellCore/coding/EnumCases.h"
#include "AmbrellCore/coding/OpenEnum.h"

namespace ambrell {

enum class ActivityTypeCase {
  game = 0,
  streaming = 1,
  listening = 2,
  watching = 3,
  custom = 4,
  competing = 5,
  unknown = -1,
};

constexpr auto jsonEnumCases(ActivityTypeCase) {
  using enum ActivityTypeCase;
  return json::IntCases<ActivityTypeCase, 6>{"ActivityType", {game, streaming, listening, watching, custom, competing}};
}

// The kind of a presence activity. The service adds kinds: an unknown one keeps its code, so one new kind
// does not fail every presence of READY_SUPPLEMENTAL, and the user's own activities are sent back as they
// came.
struct ActivityType : OpenEnum<ActivityType, ActivityTypeCase> {
  using OpenEnum::OpenEnum;
  using enum ActivityTypeCase;
};

}  // namespace ambrell
