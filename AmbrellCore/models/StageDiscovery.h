#pragma once

#include "AmbrellCore/coding/EnumCases.h"

namespace ambrell {

// The privacy level of a stage.
enum class StageDiscovery { public_ = 1, guildOnly = 2 };

constexpr auto jsonEnumCases(StageDiscovery) {
  return json::IntCases<StageDiscovery, 2>{"StageDiscovery", {StageDiscovery::public_, StageDiscovery::guildOnly}};
}

}  // namespace ambrell
