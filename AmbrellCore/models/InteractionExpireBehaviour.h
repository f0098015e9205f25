#pragma once

#include "AmbrellCore/coding/EnumCases.h"

namespace ambrell {

// What an integration's expiry rule does once its grace period has passed.
enum class InteractionExpireBehaviour { removeRole = 0, kick = 1 };

constexpr auto jsonEnumCases(InteractionExpireBehaviour) {
  return json::IntCases<InteractionExpireBehaviour, 2>{
      "InteractionExpireBehaviour", {InteractionExpireBehaviour::removeRole, InteractionExpireBehaviour::kick}};
}

}  // namespace ambrell
