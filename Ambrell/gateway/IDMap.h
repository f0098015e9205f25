#pragma once

#include <functional>
#include <map>
#include <string>

namespace ambrell {

// Records of the session keyed by the service's id text (guild, user or channel id). Lookups take any
// text view without building a string.
template <class T>
using IDMap = std::map<std::string, T, std::less<>>;

}  // namespace ambrell
