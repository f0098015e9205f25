#pragma once

#include "AmbrellCore/coding/EnumCases.h"

namespace ambrell {

// The kind of an integration; texts match exactly, letter case included.
enum class IntegrationType { youtube, twitch, discord };

constexpr auto jsonEnumCases(IntegrationType) {
  using enum IntegrationType;
  return json::TextCases<IntegrationType, 3>{
      "IntegrationType", {{{youtube, "youtube"}, {twitch, "twitch"}, {discord, "discord"}}}};
}

}  // namespace ambrell
