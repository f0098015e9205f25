#pragma once

#include "AmbrellCore/coding/EnumCases.h"

namespace ambrell {

// The kind of an interaction, shared by a message's interaction summary and the full interaction.
enum class InteractionType { ping = 1, applicationCmd = 2, messageComponent = 3, applicationCmdAutocomplete = 4, modalSubmit = 5 };

constexpr auto jsonEnumCases(InteractionType) {
  using enum InteractionType;
  return json::IntCases<InteractionType, 5>{
      "InteractionType", {ping, applicationCmd, messageComponent, applicationCmdAutocomplete, modalSubmit}};
}

}  // namespace ambrell
