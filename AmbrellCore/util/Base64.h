#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace ambrell {

// Base64 in the standard alphabet, with "=" filling the last group and no line breaks.
std::string encodeBase64(std::string_view bytes);

// Strict reading of that form: the length is a multiple of four, every character is of the standard
// alphabet, and "=" stands only at the end. Any other text yields nothing, never a partial result.
std::optional<std::string> decodeBase64(std::string_view text);

}  // namespace ambrell
