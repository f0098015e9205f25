// Frames of the gateway's compressed stream, split where the fuzzer chooses, with caps it chooses:
// either any bytes as received, or messages that the target compresses itself as the service does, so
// that what comes out can be compared with what went in. Each text is then read as a frame, as the
// socket does, from where it lies in its padded buffer.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <simdjson.h>

#include "AmbrellCore/coding/JSONDecoder.h"
#include "AmbrellCore/gateway/DecompressionEngine.h"
#include "AmbrellCore/gateway/GatewayIncoming.h"
#include "tests/fuzz/InflaterScript.h"
#include "tests/fuzz/QuietLogging.h"
#include "tests/fuzz/Require.h"
#include "tests/support/ZlibStreamWriter.h"

namespace {

using ambrell::DecompressionEngine;
using tarnwick::fuzz::InflaterScript;
using tarnwick::fuzz::require;

// What one frame gave: a text, nothing yet, or the failure that ends the stream.
struct Outcome {
  bool failed = false;
  std::optional<std::string> text;
};

Outcome push(DecompressionEngine& engine, std::string_view frame, std::size_t maxInflatedSize) {
  Outcome outcome;
  try {
    const auto text = engine.push_data(QByteArrayView(frame.data(), static_cast<qsizetype>(frame.size())));
    if (!text) return outcome;
    const std::string_view view = text->view();
    // Each byte that is not UTF-8 may become the three bytes of U+FFFD.
    require(view.size() <= 3 * maxInflatedSize, "a text stays within the inflated cap");
    require(simdjson::validate_utf8(view.data(), view.size()), "a text is valid UTF-8");
    try {
      ambrell::JSONDecoder().decodePadded<ambrell::GatewayIncoming>(view);
    } catch (const ambrell::DecodingError&) {
    }
    outcome.text = std::string(view);
  } catch (const DecompressionEngine::Failure&) {
    outcome.failed = true;
  }
  return outcome;
}

bool endsWithSuffix(std::string_view bytes) {
  const auto& suffix = DecompressionEngine::ZLIB_SUFFIX;
  return bytes.size() >= suffix.size() &&
         std::equal(suffix.begin(), suffix.end(), bytes.end() - suffix.size(),
                    [](unsigned char expected, char byte) { return expected == static_cast<unsigned char>(byte); });
}

// Frames as received; a failed stream must go on failing.
void feedFrames(const InflaterScript& script, DecompressionEngine& engine) {
  bool failed = false;
  for (const auto& chunk : script.chunks) {
    for (const std::string_view frame : InflaterScript::split(chunk.bytes, chunk.cuts)) {
      const Outcome outcome = push(engine, frame, script.maxInflatedSize);
      require(!failed || outcome.failed, "a failed stream goes on failing");
      failed = outcome.failed;
    }
  }
}

// Messages compressed here. While the stream is sound, each message must come back as it went in when
// it is within both caps, and must end the stream when it is beyond one.
void feedMessages(const InflaterScript& script, DecompressionEngine& engine) {
  tarnwick::test::ZlibStreamWriter writer(script.level);
  bool failed = false;
  for (const auto& chunk : script.chunks) {
    const std::string compressed = writer.message(chunk.bytes);
    // An empty message right after a flush compresses to nothing, so no frame goes out.
    if (compressed.empty()) continue;
    const auto frames = InflaterScript::split(compressed, chunk.cuts);
    // When the bytes so far end like a whole message at a frame inside it (the message's own text may
    // hold those bytes where a low level stores it as it is), they are inflated early and the text
    // comes in parts, to each of which the caps apply.
    bool splitEarly = false;
    std::size_t received = 0;
    for (std::size_t index = 0; index + 1 < frames.size(); ++index) {
      received += frames[index].size();
      splitEarly |= endsWithSuffix(std::string_view(compressed).substr(0, received));
    }

    const bool failedBefore = failed;
    Outcome outcome;
    for (std::size_t index = 0; index < frames.size(); ++index) {
      outcome = push(engine, frames[index], script.maxInflatedSize);
      require(!failed || outcome.failed, "a failed stream goes on failing");
      failed = outcome.failed;
      if (!failed && !splitEarly && index + 1 < frames.size()) {
        require(!outcome.text, "a frame inside a message gives no text");
      }
    }
    if (failedBefore || splitEarly) continue;
    const bool withinCaps =
        compressed.size() <= script.maxCompressedSize && chunk.bytes.size() <= script.maxInflatedSize;
    require(failed != withinCaps, "a message fails exactly when it is beyond a cap");
    if (!failed && simdjson::validate_utf8(chunk.bytes.data(), chunk.bytes.size())) {
      require(outcome.text == chunk.bytes, "a message comes back as it went in");
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  tarnwick::fuzz::quietLogging();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const InflaterScript script = InflaterScript::read(std::string_view(reinterpret_cast<const char*>(data), size));
  DecompressionEngine engine(script.maxCompressedSize, script.maxInflatedSize);
  if (script.compressInTarget) {
    feedMessages(script, engine);
  } else {
    feedFrames(script, engine);
  }
  return 0;
}
