#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "tests/fuzz/InputBytes.h"

namespace tarnwick::fuzz {

// What the stream inflater target does, as bytes a fuzzer can mutate and FuzzSeeds can write:
//   byte 0       bit 0: the target compresses the messages itself; bits 1-7 (mod 10): its zlib level
//   bytes 1-3    the cap on a compressed message, less one (little-endian)
//   bytes 4-6    the cap on an inflated message (little-endian)
//   then chunks, each [length: 2 bytes][cut count: 1 byte][cuts: 2 bytes each][length bytes]
// A chunk is one frame as received, or, when the target compresses, one message's text whose
// compressed bytes are split into frames at the cut offsets. A short input ends early; a short
// last chunk keeps what there is.
struct InflaterScript {
  struct Chunk {
    std::vector<std::size_t> cuts;
    std::string bytes;
  };

  bool compressInTarget = false;
  int level = 6;
  std::size_t maxCompressedSize = 1;
  std::size_t maxInflatedSize = 0;
  std::vector<Chunk> chunks;

  static InflaterScript read(std::string_view input) {
    InputReader reader{input};
    InflaterScript script;
    const unsigned flags = reader.number(1);
    script.compressInTarget = (flags & 1) != 0;
    script.level = static_cast<int>((flags >> 1) % 10);
    script.maxCompressedSize = reader.number(3) + 1;
    script.maxInflatedSize = reader.number(3);
    while (!reader.atEnd()) {
      const std::size_t length = reader.number(2);
      Chunk chunk;
      for (std::size_t count = reader.number(1); count > 0 && !reader.atEnd(); --count) {
        chunk.cuts.push_back(reader.number(2));
      }
      chunk.bytes = std::string(reader.take(length));
      script.chunks.push_back(std::move(chunk));
    }
    return script;
  }

  std::string write() const {
    std::string out;
    appendNumber(out, (compressInTarget ? 1u : 0u) | static_cast<unsigned>(level) << 1, 1);
    appendNumber(out, maxCompressedSize - 1, 3);
    appendNumber(out, maxInflatedSize, 3);
    for (const Chunk& chunk : chunks) {
      appendNumber(out, chunk.bytes.size(), 2);
      appendNumber(out, chunk.cuts.size(), 1);
      for (const std::size_t cut : chunk.cuts) appendNumber(out, cut, 2);
      out += chunk.bytes;
    }
    return out;
  }

  // `bytes` split at the cut offsets that fall inside it, in offset order.
  static std::vector<std::string_view> split(std::string_view bytes, std::vector<std::size_t> cuts) {
    std::sort(cuts.begin(), cuts.end());
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    for (const std::size_t cut : cuts) {
      if (cut <= start || cut >= bytes.size()) continue;
      pieces.push_back(bytes.substr(start, cut - start));
      start = cut;
    }
    pieces.push_back(bytes.substr(start));
    return pieces;
  }
};

}  // namespace tarnwick::fuzz
