// Any bytes as the service's answer to a history page request, read as the history request reads it:
// element by element, so that a message that does not read is left out and never sinks the page.
// An escaped lone surrogate reads as U+FFFD: the answer is read with each such escape rewritten as
// "\ufffd", which changes nothing else and leaves none to rewrite. The page fails as a whole only when
// that text is not a JSON array; otherwise it has one entry per element, each a message (never none)
// or the error that reading it gave.
#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <simdjson.h>

#include "AmbrellCore/coding/DecodableThrowable.h"
#include "AmbrellCore/coding/LoneSurrogateEscapes.h"
#include "AmbrellCore/coding/ParsedDocument.h"
#include "AmbrellCore/rest/DiscordREST.h"
#include "tests/fuzz/QuietLogging.h"
#include "tests/fuzz/Require.h"

namespace {

using tarnwick::fuzz::require;
using Page = std::vector<ambrell::DecodableThrowable<std::shared_ptr<ambrell::Message>>>;

// The number of elements when the answer is a JSON array the reader accepts; nothing otherwise.
std::optional<std::size_t> arrayLength(std::string_view answer) {
  static simdjson::dom::parser parser = [] {
    simdjson::dom::parser made;
    if (made.allocate(64 * 1024, ambrell::ParsedDocument::maxDepth) != simdjson::SUCCESS) std::abort();
    return made;
  }();
  simdjson::dom::array array;
  if (parser.parse(answer.data(), answer.size()).get(array) != simdjson::SUCCESS) return std::nullopt;
  return array.size();
}

bool isSurrogateEscapeDigits(std::string_view digits) {
  if (digits.size() != 4 || (digits[0] != 'd' && digits[0] != 'D')) return false;
  const char second = digits[1];
  if (!((second >= '8' && second <= '9') || (second >= 'a' && second <= 'f') || (second >= 'A' && second <= 'F')))
    return false;
  return std::all_of(digits.begin() + 2, digits.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); });
}

// The answer as the reader reads it, the rewriting checked.
std::string readable(std::string_view answer) {
  const std::optional<std::string> replaced = ambrell::replacingLoneSurrogateEscapes(answer);
  if (!replaced) return std::string(answer);
  require(replaced->size() == answer.size(), "the rewriting keeps the length");
  for (std::size_t at = 0; at < answer.size(); ++at) {
    if ((*replaced)[at] == answer[at]) continue;
    // Within the four digits of an escape of a surrogate, now those of U+FFFD.
    bool inEscape = false;
    for (std::size_t start = at >= 5 ? at - 5 : 0; start + 2 <= at && !inEscape; ++start) {
      inEscape = std::string_view(*replaced).substr(start, 6) == "\\ufffd" &&
                 answer.substr(start, 2) == "\\u" && isSurrogateEscapeDigits(answer.substr(start + 2, 4));
    }
    require(inEscape, "the rewriting changes only the digits of escaped surrogates");
  }
  require(!ambrell::replacingLoneSurrogateEscapes(*replaced), "the rewritten text has no lone surrogate left");
  return *replaced;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  tarnwick::fuzz::quietLogging();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view answer(reinterpret_cast<const char*>(data), size);
  const std::optional<std::size_t> length = arrayLength(readable(answer));
  Page page;
  try {
    page = ambrell::DiscordREST::decoder.decode<Page>(answer);
  } catch (const ambrell::DecodingError&) {
    require(!length, "only an answer that is not an array fails as a whole");
    return 0;
  }
  require(length == page.size(), "a page has one entry per element");
  for (const auto& element : page) {
    if (const auto* message = element.value()) {
      require(*message != nullptr, "a message entry holds a message");
    } else {
      // What the history request logs of an element it leaves out.
      element.error()->pathText();
    }
  }
  return 0;
}
