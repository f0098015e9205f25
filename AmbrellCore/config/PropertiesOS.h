#pragma once

#include "AmbrellCore/coding/EnumCases.h"

namespace ambrell {

// The operating-system names that the super-properties can carry. (`linux_`: GNU dialects define `linux`.)
enum class PropertiesOS { linux_ };

constexpr auto jsonEnumCases(PropertiesOS) {
  return json::TextCases<PropertiesOS, 1>{"PropertiesOS", {{{PropertiesOS::linux_, "Linux"}}}};
}

}  // namespace ambrell
