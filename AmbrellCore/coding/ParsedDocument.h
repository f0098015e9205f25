#pragma once

#include <cstddef>
#include <memory>
#include <string_view>

#include <simdjson.h>

#include "AmbrellCore/coding/JSONValue.h"

namespace ambrell {

// One parsed JSON text, alive as long as this object. Parsing validates UTF-8 and limits nesting;
// invalid input fails with data-corrupted at the root. An escaped lone surrogate reads as U+FFFD.
//
// Each thread keeps one parser and reuses its buffers; a document parsed while that parser is busy
// (a decoding inside a decoding) gets a parser of its own.
class ParsedDocument {
 public:
  // Deepest nesting accepted: far beyond what the service sends, well short of exhausting a stack.
  static constexpr std::size_t maxDepth = 256;

  // Whether the thread's parser keeps the buffers it grew for this text, for the next document (up to
  // a few megabytes, beyond which they are always given back), or gives them back afterwards: for a
  // text of a size that comes once.
  enum class Buffers { kept, givenBack };

  // When `inputIsPadded`, the caller guarantees SIMDJSON_PADDING readable bytes after the text, which
  // spares a copy.
  explicit ParsedDocument(std::string_view json, bool inputIsPadded = false, Buffers buffers = Buffers::kept);
  ParsedDocument(const ParsedDocument&) = delete;
  ParsedDocument& operator=(const ParsedDocument&) = delete;

  const JSONValue& root() const { return root_; }

 private:
  // Holds the thread's parser (or a private one) for the life of the document.
  class ParserLease {
   public:
    ParserLease(std::size_t documentSize, Buffers buffers);
    ~ParserLease();
    ParserLease(const ParserLease&) = delete;
    ParserLease& operator=(const ParserLease&) = delete;
    simdjson::dom::parser& parser() { return *parser_; }

   private:
    simdjson::dom::parser* parser_ = nullptr;
    std::unique_ptr<simdjson::dom::parser> ownParser_;
    // Whether the thread's parser gives its buffers back afterwards.
    bool givesBack_;
  };

  ParserLease lease_;
  JSONValue root_;
};

}  // namespace ambrell
