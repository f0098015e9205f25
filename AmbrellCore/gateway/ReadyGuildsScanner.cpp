#include "AmbrellCore/gateway/ReadyGuildsScanner.h"

#include <array>
#include <bit>
#include <cstdint>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace ambrell {

namespace {

// Nesting beyond this is far past anything the service sends; the JSON reader's own limit, which the
// whole message would be held to, is not reached before it.
constexpr std::size_t kDeepest = 64;

// What ends a run of bytes the scanner passes over: inside a string, a quote or a backslash; outside,
// anything but the bytes of scalars, commas, colons and whitespace inside containers it does not read.
constexpr std::array<bool, 256> stringStops = [] {
  std::array<bool, 256> stops{};
  stops['"'] = stops['\\'] = true;
  return stops;
}();
constexpr std::array<bool, 256> structureStops = [] {
  std::array<bool, 256> stops{};
  stops['"'] = stops['{'] = stops['}'] = stops['['] = stops[']'] = true;
  return stops;
}();

bool isWhitespace(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; }

// The bytes of one 64-byte block that matter to the structure, one bit per byte.
struct BlockMasks {
  std::uint64_t quotes = 0;
  std::uint64_t backslashes = 0;
  std::uint64_t opens = 0;
  std::uint64_t closes = 0;
};

BlockMasks masksOf(const unsigned char* block) {
  BlockMasks masks;
#if defined(__SSE2__)
  // '[' and '{', ']' and '}' differ only in the bit 0x20.
  const __m128i caseBit = _mm_set1_epi8(0x20);
  for (int offset = 0; offset < 64; offset += 16) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block + offset));
    const __m128i folded = _mm_or_si128(bytes, caseBit);
    const auto bits = [&](__m128i equal) {
      return static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(equal))) << offset;
    };
    masks.quotes |= bits(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('"')));
    masks.backslashes |= bits(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('\\')));
    masks.opens |= bits(_mm_cmpeq_epi8(folded, _mm_set1_epi8('{')));
    masks.closes |= bits(_mm_cmpeq_epi8(folded, _mm_set1_epi8('}')));
  }
#else
  for (int index = 0; index < 64; ++index) {
    const std::uint64_t bit = std::uint64_t{1} << index;
    const unsigned char c = block[index];
    if (c == '"') masks.quotes |= bit;
    if (c == '\\') masks.backslashes |= bit;
    if (c == '{' || c == '[') masks.opens |= bit;
    if (c == '}' || c == ']') masks.closes |= bit;
  }
#endif
  return masks;
}

// Bit i set where an odd number of the bits 0 to i of `bits` are: with `bits` the quotes, the bytes
// within strings (the opening quote counted in, the closing one out).
std::uint64_t prefixXor(std::uint64_t bits) {
  bits ^= bits << 1;
  bits ^= bits << 2;
  bits ^= bits << 4;
  bits ^= bits << 8;
  bits ^= bits << 16;
  bits ^= bits << 32;
  return bits;
}

}  // namespace

ReadyGuildsScanner::ReadyGuildsScanner(ElementFound found) : found_(std::move(found)) {}

void ReadyGuildsScanner::scan(std::string_view soFar) {
  const auto* const bytes = reinterpret_cast<const unsigned char*>(soFar.data());
  const std::size_t size = soFar.size();
  std::size_t at = scanned_;
  if (escapePending_ && at < size) {
    escapePending_ = false;
    ++at;
  }
  while (at < size && !gaveUp_) {
    if (inString_) {
      while (at < size && !stringStops[bytes[at]]) ++at;
      if (at == size) break;
      if (bytes[at] == '\\') {
        captureEscaped_ = true;
        if (at + 1 == size) {
          escapePending_ = true;
          at = size;
          break;
        }
        at += 2;
        continue;
      }
      stringCloses(soFar, at);
      ++at;
      continue;
    }
    // Inside the containers this scanner does not read (most of a READY lies within its guilds) only
    // strings and brackets count, up to the bracket that closes the container.
    if (depth_ > 1 && !inData() && !inGuilds()) {
      at = skipBlocks(bytes, at, size);
      if (inString_) continue;
      while (at < size && !structureStops[bytes[at]]) ++at;
      if (at == size) break;
      if (bytes[at] == '"') {
        inString_ = true;
        ++at;
        continue;
      }
    }
    const char c = static_cast<char>(bytes[at]);
    if (closed_) {
      if (!isWhitespace(c)) gaveUp_ = true;
    } else if (c == '"') {
      stringOpens(at);
    } else if (c == '{' || c == '[') {
      open(c, at);
    } else if (c == '}' || c == ']') {
      close(soFar, c, at);
    } else if (c == ',') {
      comma();
    } else if (!isWhitespace(c) && (depth_ == 0 || inGuilds())) {
      // A scalar or a colon where only the frame object, or a guild object, may stand.
      gaveUp_ = true;
    }
    ++at;
  }
  scanned_ = at;
}

std::size_t ReadyGuildsScanner::skipBlocks(const unsigned char* bytes, std::size_t at, std::size_t size) {
  // The bracket to stop at closes the container that was entered from the one read last.
  const std::size_t stopDepth = (guildsOpen_ ? 3 : dataOpen_ ? 2 : 1) + 1;
  // All ones while the block begins within a string.
  std::uint64_t withinString = 0;
  std::size_t depth = depth_;
  while (size - at >= 64) {
    const BlockMasks masks = masksOf(bytes + at);
    // Escapes are rare: a block with a backslash is left to the byte-wise scan.
    if (masks.backslashes != 0) break;
    const std::uint64_t inString = prefixXor(masks.quotes) ^ withinString;
    const auto opening = static_cast<std::size_t>(std::popcount(masks.opens & ~inString));
    const auto closing = static_cast<std::size_t>(std::popcount(masks.closes & ~inString));
    // Only when the block holds no bracket at which to stop, and nothing near the deepest nesting, is
    // it passed over whole: the depth changes, and a string open at its end carries over.
    if (depth < stopDepth + closing || depth + opening > kDeepest) break;
    depth = depth + opening - closing;
    withinString = (inString >> 63) != 0 ? ~std::uint64_t{0} : 0;
    at += 64;
  }
  depth_ = depth;
  inString_ = withinString != 0;
  return at;
}

void ReadyGuildsScanner::stringOpens(std::size_t at) {
  inString_ = true;
  captureEscaped_ = false;
  capture_ = Capture::none;
  if (depth_ == 0 || inGuilds()) {
    gaveUp_ = true;
    return;
  }
  if (inFrame() || inData()) {
    if (expectKey_) {
      capture_ = inFrame() ? Capture::frameKey : Capture::dataKey;
      expectKey_ = false;
    } else if (inFrame() && frameKey_ == Key::eventName) {
      capture_ = Capture::eventName;
    }
  }
  captureStart_ = at + 1;
}

void ReadyGuildsScanner::stringCloses(std::string_view soFar, std::size_t at) {
  inString_ = false;
  if (capture_ == Capture::none) return;
  const Capture capture = std::exchange(capture_, Capture::none);
  // A key or name written with escapes may still mean "d" or "READY" to the JSON reader.
  if (captureEscaped_) {
    gaveUp_ = true;
    return;
  }
  const std::string_view text = soFar.substr(captureStart_, at - captureStart_);
  switch (capture) {
    case Capture::frameKey:
      frameKey_ = text == "d" ? Key::data : text == "t" ? Key::eventName : Key::other;
      // The reader takes a repeated key's last value, which may not be the one read ahead.
      if (frameKey_ == Key::data && dataSeen_) gaveUp_ = true;
      break;
    case Capture::dataKey:
      dataKey_ = text == "guilds" ? Key::guilds : Key::other;
      if (dataKey_ == Key::guilds && guildsSeen_) gaveUp_ = true;
      break;
    case Capture::eventName:
      // Named before its "d": not a READY, whose guilds would be read for nothing.
      if (text != "READY" && !dataSeen_) gaveUp_ = true;
      break;
    case Capture::none: break;
  }
}

void ReadyGuildsScanner::open(char bracket, std::size_t at) {
  const bool object = bracket == '{';
  if (depth_ == 0) {
    if (!object) gaveUp_ = true;
    expectKey_ = true;
  } else if (inFrame() && frameKey_ == Key::data) {
    if (!object) {
      gaveUp_ = true;
      return;
    }
    dataSeen_ = dataOpen_ = true;
    expectKey_ = true;
  } else if (inData() && dataKey_ == Key::guilds) {
    if (object) {
      gaveUp_ = true;
      return;
    }
    guildsSeen_ = guildsOpen_ = true;
    between_ = Between::first;
    arrayOpen_ = at;
  } else if (inGuilds()) {
    if (!object || between_ == Between::afterElement) {
      gaveUp_ = true;
      return;
    }
    elementStart_ = at;
  }
  if (++depth_ > kDeepest) gaveUp_ = true;
}

void ReadyGuildsScanner::close(std::string_view soFar, char bracket, std::size_t at) {
  const bool object = bracket == '}';
  // The container that closes is the one at `depth_`; the guilds lie one deeper than their array.
  if (depth_ == 0) {
    gaveUp_ = true;
  } else if (depth_ == 4 && guildsOpen_) {
    if (!object) gaveUp_ = true;
    else found_(soFar.substr(elementStart_, at + 1 - elementStart_), elements_++);
    between_ = Between::afterElement;
  } else if (inGuilds()) {
    if (object || between_ == Between::afterComma) gaveUp_ = true;
    guildsOpen_ = false;
    arrayClose_ = at;
  } else if (inData()) {
    if (!object) gaveUp_ = true;
    dataOpen_ = false;
  } else if (inFrame()) {
    if (!object) gaveUp_ = true;
    closed_ = true;
  }
  if (depth_ > 0) --depth_;
}

void ReadyGuildsScanner::comma() {
  if (inFrame()) {
    expectKey_ = true;
    frameKey_ = Key::other;
  } else if (inData()) {
    expectKey_ = true;
    dataKey_ = Key::other;
  } else if (inGuilds()) {
    if (between_ != Between::afterElement) gaveUp_ = true;
    between_ = Between::afterComma;
  }
}

}  // namespace ambrell
