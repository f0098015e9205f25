#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>

#include <QByteArray>

#include "AmbrellCore/rest/PathArgument.h"

namespace ambrell {

// A request path relative to the REST base, held percent-encoded as it goes on the wire, together with
// the text that request logs show for it.
class APIPath {
 public:
  // Plain text whose slashes separate the segments; what a URL path cannot hold is percent-encoded.
  APIPath(std::string_view text);
  APIPath(const char* text) : APIPath(std::string_view(text)) {}
  APIPath(const std::string& text) : APIPath(std::string_view(text)) {}

  // `pathTemplate` with each "{n}" replaced by the n-th argument (from 1), each argument encoded as one
  // whole path segment: a "/" inside an argument cannot add a segment, nor "?" or "#" start a query or
  // fragment. Logs show a Secret argument, and any argument of a place written "{n:token}" (a webhook's
  // or an interaction's token), as "<redacted>".
  static APIPath route(std::string_view pathTemplate, std::initializer_list<PathArgument> arguments);

  // One "{n}" or "{n:token}" place of a template, read from just after its "{". `end` is the index just
  // after its "}", or 0 when the place is malformed.
  struct Place {
    std::size_t number = 0;
    bool token = false;
    std::size_t end = 0;
  };
  // (Plain loops throughout: the sanitizer builds cannot evaluate string_view::find at compile time.)
  static constexpr Place readPlace(std::string_view pathTemplate, std::size_t index) {
    constexpr std::string_view tokenMarker = ":token";
    Place place;
    const std::size_t first = index;
    for (; index < pathTemplate.size() && pathTemplate[index] >= '0' && pathTemplate[index] <= '9'; ++index) {
      place.number = place.number * 10 + std::size_t(pathTemplate[index] - '0');
    }
    if (index == first) return {};
    std::size_t matched = 0;
    while (matched < tokenMarker.size() && index + matched < pathTemplate.size() &&
           pathTemplate[index + matched] == tokenMarker[matched]) {
      ++matched;
    }
    if (matched == tokenMarker.size()) {
      place.token = true;
      index += matched;
    }
    if (index == pathTemplate.size() || pathTemplate[index] != '}') return {};
    place.end = index + 1;
    return place;
  }

  // How many "{n}" places a template has.
  static constexpr std::size_t placeholderCount(std::string_view pathTemplate) {
    std::size_t count = 0;
    for (const char c : pathTemplate) count += c == '{' ? 1 : 0;
    return count;
  }
  // Whether every place of the template reads "{n}" or "{n:token}" with n from 1 to the number of places.
  static constexpr bool isWellFormed(std::string_view pathTemplate) {
    const std::size_t count = placeholderCount(pathTemplate);
    std::size_t index = 0;
    while (index < pathTemplate.size()) {
      const char c = pathTemplate[index++];
      if (c == '}') return false;
      if (c != '{') continue;
      const Place place = readPlace(pathTemplate, index);
      if (place.end == 0 || place.number < 1 || place.number > count) return false;
      index = place.end;
    }
    return true;
  }
  // Whether the template marks place n as a token.
  static constexpr bool isTokenPlace(std::string_view pathTemplate, std::size_t number) {
    for (std::size_t index = 0; index < pathTemplate.size(); ++index) {
      if (pathTemplate[index] != '{') continue;
      const Place place = readPlace(pathTemplate, index + 1);
      if (place.number == number && place.token) return true;
    }
    return false;
  }

  const QByteArray& encoded() const { return encoded_; }
  // The path as logs show it: arguments as given, tokens as "<redacted>".
  const std::string& logText() const { return logText_; }
  // Whether an argument was "." or "..": as a path segment it would climb to another resource.
  bool hasDotSegmentArgument() const { return hasDotSegmentArgument_; }

 private:
  APIPath() = default;

  QByteArray encoded_;
  std::string logText_;
  bool hasDotSegmentArgument_ = false;
};

}  // namespace ambrell
