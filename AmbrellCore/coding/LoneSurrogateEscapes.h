#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace ambrell {

// `json` with every escaped lone surrogate written as the escape of U+FFFD: a "\ud800"…"\udbff" not
// followed by an escaped low surrogate, and a "\udc00"…"\udfff" not preceded by an escaped high one.
// The service sends such texts (a message cut inside a pair of UTF-16 units, say) and JSON allows
// them, but they name no character, so the reader refuses the whole document. Both escapes are six
// bytes long, so the text keeps its length and every other byte. Nothing when there is none to
// replace.
std::optional<std::string> replacingLoneSurrogateEscapes(std::string_view json);

}  // namespace ambrell
