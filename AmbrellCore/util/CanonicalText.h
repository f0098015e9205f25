#pragma once

#include <string_view>

namespace ambrell {

// Whether two UTF-8 texts are canonically equivalent in Unicode: equal once both are in composed form
// (NFC), so "é" as one character equals "e" followed by a combining acute accent. Names and message
// texts typed on different systems arrive in either form.
bool canonicallyEqual(std::string_view a, std::string_view b);

}  // namespace ambrell
