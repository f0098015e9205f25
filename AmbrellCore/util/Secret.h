#pragma once

#include <string>
#include <string_view>

#include <boost/json/value.hpp>

#include "AmbrellCore/coding/Coding.h"

namespace ambrell {

// A text that must never be shown: an account token, an interaction or webhook token. It converts to
// nothing implicitly; the only way to its text is `reveal()`, used where the text goes on the wire.
// Logs render it as "<redacted>".
class Secret {
 public:
  Secret() = default;
  explicit Secret(std::string text) : text_(std::move(text)) {}

  const std::string& reveal() const { return text_; }
  bool isEmpty() const { return text_.empty(); }
  bool operator==(const Secret&) const = default;

  static Secret fromJSON(const JSONValue& value) { return Secret(std::string(value.string())); }
  boost::json::value toJSON() const { return boost::json::value(text_); }

 private:
  std::string text_;
};

}  // namespace ambrell
