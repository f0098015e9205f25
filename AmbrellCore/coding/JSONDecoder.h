#pragma once

#include <string_view>

#include "AmbrellCore/coding/Coding.h"
#include "AmbrellCore/coding/ParsedDocument.h"

namespace ambrell {

// The shared JSON reader of REST results and gateway frames. Stateless, so one instance serves every
// thread. Every failure is thrown as a DecodingError.
class JSONDecoder {
 public:
  template <class T>
  T decode(std::string_view json) const {
    const ParsedDocument document(json);
    return json::decode<T>(document.root());
  }

  // For a buffer that holds SIMDJSON_PADDING readable bytes past the end of the text: no copy is made.
  template <class T>
  T decodePadded(std::string_view json) const {
    const ParsedDocument document(json, true);
    return json::decode<T>(document.root());
  }
};

}  // namespace ambrell
