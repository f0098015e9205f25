#pragma once

#include <string>
#include <string_view>

#include "AmbrellCore/util/Secret.h"

namespace ambrell {

// One argument that goes into a request path: an id, a code, an emoji, or a token. A token (a Secret)
// goes on the wire but shows as "<redacted>" wherever the path is logged. It borrows its text, so it
// lives only for the call that builds the path.
class PathArgument {
 public:
  PathArgument(std::string_view text) : text_(text) {}
  PathArgument(const char* text) : text_(text) {}
  PathArgument(const std::string& text) : text_(text) {}
  PathArgument(const Secret& secret) : text_(secret.reveal()), isSecret_(true) {}

  std::string_view text() const { return text_; }
  bool isSecret() const { return isSecret_; }

 private:
  std::string_view text_;
  bool isSecret_ = false;
};

}  // namespace ambrell
