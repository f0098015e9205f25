/*
 * Reads the status out of an error's payload and names its kind.
 */
#include "AmbrellCore/rest/RequestError.h"

namespace ambrell {

std::optional<int> RequestError::statusCode() const {
  if (const int* status = std::get_if<int>(&payload_)) return *status;
  return std::nullopt;
}

// data() works as a C string only because kindName returns views of whole literals, which end in a
// null character.
const char* RequestError::what() const noexcept { return kindName(kind_).data(); }

std::string_view RequestError::kindName(Kind kind) {
  switch (kind) {
    case Kind::unexpectedResponseCode: return "unexpectedResponseCode";
    case Kind::jsonDecodingError: return "jsonDecodingError";
    case Kind::genericError: return "genericError";
    case Kind::invalidResponse: return "invalidResponse";
    case Kind::superEncodeFailure: return "superEncodeFailure";
  }
  return "genericError";
}

}  // namespace ambrell
