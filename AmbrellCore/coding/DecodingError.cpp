/*
 * Puts together the message of a decoding error, its kind, path and description, once, when the
 * error is made.
 */
#include "AmbrellCore/coding/DecodingError.h"

namespace ambrell {

std::string codingPathText(const CodingPath& path) {
  std::string text;
  for (const auto& step : path) {
    if (!text.empty()) text += '/';
    text += step.text();
  }
  return text;
}

namespace {
std::string whatText(DecodingError::Kind kind, const CodingPath& path, const std::string& description) {
  // A missing key gives, for example, keyNotFound at "d/embeds/0/type": and then the description.
  std::string text{DecodingError::kindName(kind)};
  text += " at \"" + codingPathText(path) + "\": " + description;
  return text;
}
}  // namespace

// The base class is initialised before the members, so whatText reads path and description before
// they are moved from.
DecodingError::DecodingError(Kind kind, CodingPath path, std::string description)
    : std::runtime_error(whatText(kind, path, description)),
      kind_(kind),
      path_(std::move(path)),
      description_(std::move(description)) {}

std::string_view DecodingError::kindName(Kind kind) {
  switch (kind) {
    case Kind::keyNotFound: return "keyNotFound";
    case Kind::valueNotFound: return "valueNotFound";
    case Kind::typeMismatch: return "typeMismatch";
    case Kind::dataCorrupted: return "dataCorrupted";
  }
  return "unknown";
}

}  // namespace ambrell
