// Any bytes as the service's answer to a history page request, read as the history request reads it:
// element by element, so that a message that does not read is left out and never sinks the page.
// The page fails as a whole only when it is not a JSON array; otherwise it has one entry per element,
// each a message (never none) or the error that reading it gave.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include <simdjson.h>

#include "AmbrellCore/coding/DecodableThrowable.h"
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

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  tarnwick::fuzz::quietLogging();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view answer(reinterpret_cast<const char*>(data), size);
  const std::optional<std::size_t> length = arrayLength(answer);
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
