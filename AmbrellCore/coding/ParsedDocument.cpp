#include "AmbrellCore/coding/ParsedDocument.h"

#include <malloc.h>
#include <sys/mman.h>

#include <cstdint>
#include <new>
#include <string>

#include "AmbrellCore/coding/LoneSurrogateEscapes.h"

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

constexpr std::uintptr_t kHugePage = 2 * 1024 * 1024;

// Asks the kernel to back the whole huge pages within one of the parser's buffers with huge pages.
// The buffers of a large document (a READY) are fresh memory that the parse touches first: in ordinary
// pages that is several thousand page faults, a large part of the parse's time; in huge pages a few
// dozen. Only a hint: where the kernel declines (no transparent huge pages), the buffer stays in
// ordinary pages and the parse is as it was.
void adviseHugePages(const void* buffer) {
  if (!buffer) return;
  const auto start = reinterpret_cast<std::uintptr_t>(buffer);
  const std::uintptr_t begin = (start + kHugePage - 1) & ~(kHugePage - 1);
  const std::uintptr_t end = (start + malloc_usable_size(const_cast<void*>(buffer))) & ~(kHugePage - 1);
  if (end > begin) madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
}

// Sizes the parser for a document of `size` bytes before it is parsed, its buffers in huge pages. A
// size the parser cannot take is left to the parse, which fails on it as it would have.
void allocateForLargeDocument(simdjson::dom::parser& parser, std::size_t size) {
  if (size > parser.max_capacity()) return;
  if (parser.doc.allocate(size) != simdjson::SUCCESS ||
      parser.allocate(size, ParsedDocument::maxDepth) != simdjson::SUCCESS) {
    throw std::bad_alloc();
  }
  adviseHugePages(parser.doc.tape.get());
  adviseHugePages(parser.doc.string_buf.get());
  adviseHugePages(parser.implementation->structural_indexes.get());
}

std::unique_ptr<simdjson::dom::parser> makeParser() {
  auto parser = std::make_unique<simdjson::dom::parser>();
  if (parser->allocate(64 * 1024, ParsedDocument::maxDepth) != simdjson::SUCCESS) throw std::bad_alloc();
  return parser;
}

simdjson::dom::element parse(simdjson::dom::parser& parser, std::string_view json, bool inputIsPadded) {
  simdjson::dom::element element;
  const auto error = parser.parse(json.data(), json.size(), !inputIsPadded).get(element);
  if (error == simdjson::MEMALLOC) throw std::bad_alloc();
  // A lone surrogate fails the whole text; it is read as U+FFFD instead, in a copy parsed again, so
  // that a text without one is parsed once, as it came. The document does not refer to the copy.
  if (error == simdjson::STRING_ERROR) {
    if (const auto replaced = replacingLoneSurrogateEscapes(json)) return parse(parser, *replaced, false);
  }
  if (error != simdjson::SUCCESS) {
    throw DecodingError(DecodingError::Kind::dataCorrupted, {},
                        std::string("The given data was not valid JSON: ") + simdjson::error_message(error));
  }
  return element;
}

}  // namespace

ParsedDocument::ParserLease::ParserLease(std::size_t documentSize, Buffers buffers)
    : givesBack_(buffers == Buffers::givenBack || documentSize > kRetainedCapacity) {
  if (threadParser.busy) {
    ownParser_ = makeParser();
    parser_ = ownParser_.get();
    return;
  }
  if (!threadParser.parser) threadParser.parser = makeParser();
  // A document whose buffers are given back afterwards gets them fresh.
  if (documentSize > kRetainedCapacity) allocateForLargeDocument(*threadParser.parser, documentSize);
  threadParser.busy = true;
  parser_ = threadParser.parser.get();
}

ParsedDocument::ParserLease::~ParserLease() {
  if (ownParser_) return;
  if (givesBack_) threadParser.parser.reset();
  threadParser.busy = false;
}

ParsedDocument::ParsedDocument(std::string_view json, bool inputIsPadded, Buffers buffers)
    : lease_(json.size(), buffers), root_(JSONValue::root(parse(lease_.parser(), json, inputIsPadded))) {}

}  // namespace ambrell
