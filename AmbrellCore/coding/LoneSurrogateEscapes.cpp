#include "AmbrellCore/coding/LoneSurrogateEscapes.h"

#include <cstddef>

namespace ambrell {

namespace {

constexpr std::size_t kEscapeLength = 6;  // \uXXXX

// The UTF-16 unit of the escape "\uXXXX" at `at`; -1 when there is none there.
int escapedUnit(std::string_view json, std::size_t at) {
  if (at + kEscapeLength > json.size() || json[at] != '\\' || json[at + 1] != 'u') return -1;
  int unit = 0;
  for (std::size_t i = at + 2; i < at + kEscapeLength; ++i) {
    const char c = json[i];
    int digit = 0;
    if (c >= '0' && c <= '9') {
      digit = c - '0';
    } else if (c >= 'a' && c <= 'f') {
      digit = c - 'a' + 10;
    } else if (c >= 'A' && c <= 'F') {
      digit = c - 'A' + 10;
    } else {
      return -1;
    }
    unit = unit * 16 + digit;
  }
  return unit;
}

bool isHighSurrogate(int unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool isLowSurrogate(int unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

}  // namespace

std::optional<std::string> replacingLoneSurrogateEscapes(std::string_view json) {
  std::optional<std::string> replaced;
  // A backslash is only valid inside a text, where it starts an escape of two bytes or of six; an
  // escaped backslash is stepped over whole, so the "u" after it starts no escape.
  for (std::size_t at = json.find('\\'); at != std::string_view::npos; at = json.find('\\', at)) {
    const int unit = escapedUnit(json, at);
    if (unit < 0) {
      at += 2;
      continue;
    }
    if (isHighSurrogate(unit) && isLowSurrogate(escapedUnit(json, at + kEscapeLength))) {
      at += 2 * kEscapeLength;
      continue;
    }
    if (isHighSurrogate(unit) || isLowSurrogate(unit)) {
      if (!replaced) replaced.emplace(json);
      replaced->replace(at + 2, 4, "fffd");
    }
    at += kEscapeLength;
  }
  return replaced;
}

}  // namespace ambrell
