#pragma once

#include <string>
#include <utility>

namespace ambrell {

// A text that must never be shown: an account token, an interaction or webhook token. It converts to
// nothing implicitly; the only way to its text is `reveal()`, used where the text goes on the wire.
// Logs render it as "<redacted>"; on the wire it is a JSON string (its codec is in the coding layer).
class Secret {
 public:
  Secret() = default;
  explicit Secret(std::string text) : text_(std::move(text)) {}

  const std::string& reveal() const { return text_; }
  bool isEmpty() const { return text_.empty(); }
  bool operator==(const Secret&) const = default;

 private:
  std::string text_;
};

}  // namespace ambrell
