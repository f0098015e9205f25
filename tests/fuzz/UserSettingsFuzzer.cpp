// Any bytes as the settings text the service sends, and the same bytes as the message inside such a
// text. Reading must end in settings or a SettingsDecodingError. What was read must write back to
// bytes that read again to the same bytes, and the size limit must hold exactly at its edge.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include <google/protobuf/stubs/logging.h>

#include "Ambrell/settings/SettingsDecodingError.h"
#include "Ambrell/settings/UserSettingsCoding.h"
#include "AmbrellCore/util/Base64.h"
#include "tests/fuzz/QuietLogging.h"
#include "tests/fuzz/Require.h"

namespace {

using ambrell::SettingsDecodingError;
using tarnwick::fuzz::require;

bool isTooLarge(std::string_view text, std::size_t limit) {
  try {
    ambrell::decodeUserSettings(text, limit);
  } catch (const SettingsDecodingError& error) {
    return error.kind() == SettingsDecodingError::Kind::tooLarge;
  }
  return false;
}

// A text that holds exactly `bytes` is within a limit of that many bytes and beyond one byte less.
void checkLimitEdge(std::string_view text, std::size_t bytes) {
  require(!isTooLarge(text, bytes), "a text within the limit is not too large");
  if (bytes > 0) require(isTooLarge(text, bytes - 1), "a text beyond the limit is too large");
}

void checkRoundTrip(std::string_view text) {
  Discord::UserSettings settings;
  try {
    settings = ambrell::decodeUserSettings(text);
  } catch (const SettingsDecodingError&) {
    return;
  }
  const std::string written = ambrell::encodeUserSettings(settings);
  require(ambrell::encodeUserSettings(ambrell::decodeUserSettings(written)) == written, "settings write back stably");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  tarnwick::fuzz::quietLogging();
  // The protobuf runtime reports every invalid UTF-8 string it reads on standard error.
  google::protobuf::SetLogHandler(nullptr);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);

  checkRoundTrip(bytes);
  if (const auto decoded = ambrell::decodeBase64(bytes)) checkLimitEdge(bytes, decoded->size());

  const std::string text = ambrell::encodeBase64(bytes);
  checkRoundTrip(text);
  checkLimitEdge(text, size);
  return 0;
}
