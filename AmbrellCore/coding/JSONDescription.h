#pragma once

#include <string>
#include <string_view>

#include "AmbrellCore/coding/JSONEncoder.h"

namespace ambrell {

// A one-line rendering of a record for the terminal and the logs: its type name, a space and its compact
// JSON, in which every text is escaped, so a name with a line break cannot break the line. Only for
// records that hold no secret.
template <class T>
std::string jsonDescription(std::string_view typeName, const T& record) {
  return std::string(typeName) + " " + JSONEncoder().encode(record);
}

}  // namespace ambrell
