/*
 * Builds a path in two forms side by side, the encoded bytes for the request and the readable text
 * for logs. route() walks the template once, copying literal text and filling each place in turn.
 */
#include "AmbrellCore/rest/APIPath.h"

#include <cassert>

namespace ambrell {

namespace {

// Besides letters, digits and "-._~", a path segment may hold these unencoded.
constexpr char kSegmentCharacters[] = "!$&'()*+,;=:@";
constexpr char kPathCharacters[] = "!$&'()*+,;=:@/";

// A "%" is encoded too, so text must arrive unencoded: "%2F" would become "%252F".
QByteArray percentEncoded(std::string_view text, const char* allowed) {
  return QByteArray(text.data(), qsizetype(text.size())).toPercentEncoding(allowed);
}

}  // namespace

APIPath::APIPath(std::string_view text) : encoded_(percentEncoded(text, kPathCharacters)), logText_(text) {}

APIPath APIPath::route(std::string_view pathTemplate, std::initializer_list<PathArgument> arguments) {
  APIPath path;
  std::size_t position = 0;
  while (position < pathTemplate.size()) {
    const std::size_t open = pathTemplate.find('{', position);
    // With no "{" left, open is npos and the length is huge; substr cuts it to the rest of the
    // template.
    const std::string_view literal = pathTemplate.substr(position, open - position);
    path.encoded_ += percentEncoded(literal, kPathCharacters);
    path.logText_ += literal;
    if (open == std::string_view::npos) break;

    const Place place = readPlace(pathTemplate, open + 1);
    // A precondition on the caller: NDEBUG builds drop this check, and the argument lookup below
    // relies on it.
    assert(place.end != 0 && place.number >= 1 && place.number <= arguments.size());
    const PathArgument& argument = *(arguments.begin() + (place.number - 1));

    path.encoded_ += percentEncoded(argument.text(), kSegmentCharacters);
    path.logText_ += argument.isSecret() || place.token ? std::string_view("<redacted>") : argument.text();
    // Encoding leaves dots unchanged, so this flag records the case; DiscordREST::makeRequest
    // refuses such a path before sending.
    if (argument.text() == "." || argument.text() == "..") path.hasDotSegmentArgument_ = true;
    position = place.end;
  }
  return path;
}

}  // namespace ambrell
