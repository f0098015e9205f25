#include "AmbrellCore/gateway/DecompressionEngine.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include <simdjson.h>
#include <zlib.h>

#include "AmbrellCore/logging/Logger.h"
#include "AmbrellCore/util/UTF8Repair.h"

namespace ambrell {

namespace {

const Logger log("DecompressionEngine");

// The collecting buffer keeps at most this much capacity between messages, so that one large READY
// does not hold its memory for the rest of the connection.
constexpr std::size_t kRetainedBufferCapacity = 1024 * 1024;

// The gateway's JSON inflates to several times its compressed size; a message that outgrows the
// engine's own buffer continues in one near that size, which spares most regrowth.
constexpr std::size_t kExpectedRatio = 8;
// Nearly every message inflates into this much: it is inflated into the engine's own buffer and then
// copied out at its size.
constexpr std::size_t kOwnBufferSize = 64 * 1024;
// Those short messages are copied one after another into blocks of this size, which the texts in a
// block share: a burst of them costs few allocations, and few frees on the thread that reads them
// (where each text was a buffer of its own, the pipeline ran a few percent slower).
constexpr std::size_t kBlockSize = 64 * 1024;
// A long message is inflated this much at a time while a follower hears it.
constexpr std::size_t kFollowedStep = 256 * 1024;

bool endsWithSuffix(std::string_view bytes) {
  const auto& suffix = DecompressionEngine::ZLIB_SUFFIX;
  return bytes.size() >= suffix.size() &&
         std::memcmp(bytes.data() + bytes.size() - suffix.size(), suffix.data(), suffix.size()) == 0;
}

std::string zlibFailure(int code, const char* message) {
  switch (code) {
    case Z_STREAM_END: return "the compressed stream ended";
    case Z_NEED_DICT: return "the stream asks for a preset dictionary";
    case Z_MEM_ERROR: return "out of memory while inflating";
    default: return std::string("corrupt compressed data: ") + (message ? message : "unknown error");
  }
}

}  // namespace

DecompressionEngine::DecompressionEngine(std::size_t maxCompressedSize, std::size_t maxInflatedSize)
    : maxCompressedSize_(std::min<std::size_t>(maxCompressedSize, std::numeric_limits<uInt>::max())),
      maxInflatedSize_(maxInflatedSize),
      ownBuffer_(std::make_unique_for_overwrite<char[]>(kOwnBufferSize)),
      stream_(std::make_unique<z_stream_s>()) {
  *stream_ = z_stream_s{};
  // Window bits 15 without an offset: the stream carries the zlib header, which zlib reads itself.
  streamReady_ = inflateInit2(stream_.get(), 15) == Z_OK;
  if (!streamReady_) {
    log.critical("Couldn't init compression stream!");
    return;
  }
  // The stream's checksum is compared only where the stream ends, and an ended stream fails here
  // anyway; keeping it up to date would cost a pass over every inflated byte.
  inflateValidate(stream_.get(), 0);
}

DecompressionEngine::~DecompressionEngine() {
  if (streamReady_) inflateEnd(stream_.get());
}

void DecompressionEngine::fail(std::string reason) {
  buf_ = std::string();
  failure_ = reason;
  throw Failure(std::move(reason));
}

std::optional<DecompressionEngine::Text> DecompressionEngine::push_data(QByteArrayView data) {
  if (failure_) throw Failure(*failure_);
  const std::string_view frame(data.data(), static_cast<std::size_t>(data.size()));
  if (buf_.size() + frame.size() > maxCompressedSize_) {
    fail("a compressed message exceeds " + std::to_string(maxCompressedSize_) + " bytes");
  }
  // The usual message comes in one frame: inflate it from where it lies.
  if (buf_.empty() && endsWithSuffix(frame)) return decompress(frame);

  buf_.append(frame);
  if (!endsWithSuffix(buf_)) {
    log.debug("Appending to buf", {{"buf.count", buf_.size()}});
    return std::nullopt;
  }
  Text text = decompress(buf_);
  buf_.clear();
  if (buf_.capacity() > kRetainedBufferCapacity) buf_ = std::string();
  return text;
}

DecompressionEngine::Text DecompressionEngine::decompress(std::string_view message) {
  if (!streamReady_) fail("the inflate stream could not be initialised");
  z_stream_s& stream = *stream_;
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(message.data()));
  stream.avail_in = static_cast<uInt>(message.size());

  // One byte of room past the cap shows a message that goes beyond it.
  const std::size_t outputLimit = maxInflatedSize_ + 1;
  // The buffers are left uninitialised: zlib writes what is read, and filling a whole buffer first
  // would cost more than inflating a small message does.
  std::unique_ptr<char[]> output;  // once the message outgrows the engine's buffer
  char* target = ownBuffer_.get();
  std::size_t capacity = std::min(outputLimit, kOwnBufferSize);
  std::size_t produced = 0;
  for (;;) {
    if (produced == capacity) {
      capacity = std::min(outputLimit, std::max(capacity * 2, message.size() * kExpectedRatio));
      auto grown = std::make_unique_for_overwrite<char[]>(capacity + simdjson::SIMDJSON_PADDING);
      std::memcpy(grown.get(), target, produced);
      output = std::move(grown);
      target = output.get();
    }
    std::size_t room = std::min<std::size_t>(capacity - produced, std::numeric_limits<uInt>::max());
    const bool followed = follower_ && output;
    if (followed) room = std::min(room, kFollowedStep);
    stream.next_out = reinterpret_cast<Bytef*>(target + produced);
    stream.avail_out = static_cast<uInt>(room);
    const int result = inflate(&stream, Z_SYNC_FLUSH);
    const std::size_t inflatedNow = room - stream.avail_out;
    produced += inflatedNow;
    if (produced > maxInflatedSize_) {
      fail("an inflated message exceeds " + std::to_string(maxInflatedSize_) + " bytes");
    }
    if (followed && inflatedNow > 0) follower_->inflated(std::string_view(target, produced));
    const bool drained = stream.avail_in == 0 && stream.avail_out > 0;
    if (result == Z_OK && drained) break;
    if (result == Z_OK) continue;
    // No progress was possible: every byte of the message has been used and all output delivered.
    if (result == Z_BUF_ERROR && stream.avail_in == 0) break;
    fail(zlibFailure(result, stream.msg));
  }
  log.trace("Decompressed data", {{"original.count", message.size()}, {"decompressed.count", produced}});

  const std::string_view inflated(target, produced);
  if (simdjson::validate_utf8(inflated.data(), inflated.size())) {
    if (!output) return blockText(inflated);
    return paddedText(std::move(output), produced);
  }
  if (follower_ && output) follower_->replaced();
  const std::string repaired = replacingInvalidUTF8(inflated);
  auto storage = std::make_unique_for_overwrite<char[]>(repaired.size() + simdjson::SIMDJSON_PADDING);
  std::memcpy(storage.get(), repaired.data(), repaired.size());
  return paddedText(std::move(storage), repaired.size());
}

DecompressionEngine::Text DecompressionEngine::paddedText(std::unique_ptr<char[]> storage, std::size_t size) {
  std::memset(storage.get() + size, 0, simdjson::SIMDJSON_PADDING);
  const char* data = storage.get();
  return Text(std::shared_ptr<const char[]>(std::move(storage)), data, size);
}

DecompressionEngine::Text DecompressionEngine::blockText(std::string_view text) {
  const std::size_t needed = (text.size() + simdjson::SIMDJSON_PADDING + 15) & ~std::size_t{15};
  std::shared_ptr<char[]> block = block_.lock();
  if (!block || blockUsed_ + needed > kBlockSize) {
    block = std::shared_ptr<char[]>(new char[std::max(kBlockSize, needed)]);
    block_ = block;
    blockUsed_ = 0;
  }
  char* data = block.get() + blockUsed_;
  blockUsed_ += needed;
  std::memcpy(data, text.data(), text.size());
  std::memset(data + text.size(), 0, simdjson::SIMDJSON_PADDING);
  return Text(std::move(block), data, text.size());
}

}  // namespace ambrell
