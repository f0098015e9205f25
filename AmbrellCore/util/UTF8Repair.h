#pragma once

#include <string>
#include <string_view>

namespace ambrell {

// `bytes` as well-formed UTF-8: each maximal ill-formed subpart (the longest start of a valid
// sequence, or a single byte that starts none) becomes one U+FFFD; everything else is kept.
std::string replacingInvalidUTF8(std::string_view bytes);

}  // namespace ambrell
