#pragma once

#include <stdexcept>
#include <string>

namespace ambrell {

// Why a user-settings text from the service could not be read. The description names sizes only,
// never the content.
class SettingsDecodingError : public std::runtime_error {
 public:
  enum class Kind {
    invalidBase64,   // the text is not strict standard Base64
    tooLarge,        // the decoded message would exceed the configured limit
    invalidMessage,  // the bytes are not a settings message (truncated, malformed, bad UTF-8, too deep)
  };

  SettingsDecodingError(Kind kind, const std::string& description)
      : std::runtime_error(description), kind_(kind) {}

  Kind kind() const { return kind_; }
  std::string description() const { return what(); }

 private:
  Kind kind_;
};

}  // namespace ambrell
