#include "AmbrellCore/coding/ParsedDocument.h"

#include <new>
#include <string>

namespace ambrell {

namespace {

// Buffers grown by a document larger than this are given back afterwards, so that one big READY does
// not keep its parse buffers for the life of the thread.
constexpr std::size_t kRetainedCapacity = 4 * 1024 * 1024;

struct ThreadParser {
  std::unique_ptr<simdjson::dom::parser> parser;
  bool busy = false;
};

thread_local ThreadParser threadParser;

std::unique_ptr<simdjson::dom::parser> makeParser() {
  auto parser = std::make_unique<simdjson::dom::parser>();
  if (parser->allocate(64 * 1024, ParsedDocument::maxDepth) != simdjson::SUCCESS) throw std::bad_alloc();
  return parser;
}

simdjson::dom::element parse(simdjson::dom::parser& parser, std::string_view json, bool inputIsPadded) {
  simdjson::dom::element element;
  const auto error = parser.parse(json.data(), json.size(), !inputIsPadded).get(element);
  if (error == simdjson::MEMALLOC) throw std::bad_alloc();
  if (error != simdjson::SUCCESS) {
    throw DecodingError(DecodingError::Kind::dataCorrupted, {},
                        std::string("The given data was not valid JSON: ") + simdjson::error_message(error));
  }
  return element;
}

}  // namespace

ParsedDocument::ParserLease::ParserLease(std::size_t documentSize) : documentSize_(documentSize) {
  if (threadParser.busy) {
    ownParser_ = makeParser();
    parser_ = ownParser_.get();
    return;
  }
  if (!threadParser.parser) threadParser.parser = makeParser();
  threadParser.busy = true;
  parser_ = threadParser.parser.get();
}

ParsedDocument::ParserLease::~ParserLease() {
  if (ownParser_) return;
  if (documentSize_ > kRetainedCapacity) threadParser.parser.reset();
  threadParser.busy = false;
}

ParsedDocument::ParsedDocument(std::string_view json, bool inputIsPadded)
    : lease_(json.size()), root_(JSONValue::root(parse(lease_.parser(), json, inputIsPadded))) {}

}  // namespace ambrell
