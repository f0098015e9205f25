#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include <QByteArrayView>

struct z_stream_s;

namespace ambrell {

// Inflates the gateway's compressed stream. One zlib stream spans the whole connection: it opens with
// the zlib header, every message ends with a sync flush (its last four bytes are 00 00 FF FF), and a
// message may arrive split over several frames. Later messages refer back into earlier ones, so the
// stream keeps its state from one message to the next and an engine serves exactly one connection.
class DecompressionEngine {
 public:
  static constexpr std::array<unsigned char, 4> ZLIB_SUFFIX{0x00, 0x00, 0xFF, 0xFF};

  // The text of one inflated message, followed in memory by SIMDJSON_PADDING readable bytes, so that
  // the JSON reader parses it where it lies.
  class Text {
   public:
    std::string_view view() const { return std::string_view(data_, size_); }

   private:
    friend class DecompressionEngine;
    Text(std::shared_ptr<const char[]> storage, const char* data, std::size_t size)
        : storage_(std::move(storage)), data_(data), size_(size) {}
    // The message's own buffer, or a block that short messages inflated one after another share.
    std::shared_ptr<const char[]> storage_;
    const char* data_;
    std::size_t size_;
  };

  // A message that cannot be inflated: the stream is corrupt, has ended, or a message went past a cap.
  // The stream is then unusable, and every later frame fails the same way.
  class Failure : public std::runtime_error {
   public:
    using std::runtime_error::runtime_error;
  };

  // Hears each long message (one that outgrows the engine's own buffer) while it is being inflated, a
  // few hundred kilobytes at a time, on the thread that inflates.
  class Follower {
   public:
    virtual ~Follower() = default;
    // The message from its first byte, as far as it is inflated; these bytes no longer change.
    virtual void inflated(std::string_view soFar) = 0;
    // The message's text is not the bytes heard: invalid UTF-8 in them has been replaced.
    virtual void replaced() = 0;
  };

  DecompressionEngine(std::size_t maxCompressedSize, std::size_t maxInflatedSize);
  ~DecompressionEngine();
  DecompressionEngine(const DecompressionEngine&) = delete;
  DecompressionEngine& operator=(const DecompressionEngine&) = delete;

  // Takes the bytes of one binary frame; returns the message's text when this frame completed one
  // (empty text when the message inflates to nothing), nothing while the message is still incomplete.
  // Bytes that are not valid UTF-8 come back as U+FFFD. Throws Failure.
  std::optional<Text> push_data(QByteArrayView data);
  // None by default; the follower must outlive the engine's use of it.
  void setFollower(Follower* follower) { follower_ = follower; }

 private:
  Text decompress(std::string_view message);
  // The text of the first `size` bytes of `storage`, whose SIMDJSON_PADDING bytes after them are zeroed.
  static Text paddedText(std::unique_ptr<char[]> storage, std::size_t size);
  // A copy of a short message's text, in the current block or a new one.
  Text blockText(std::string_view text);
  [[noreturn]] void fail(std::string reason);

  std::size_t maxCompressedSize_;
  std::size_t maxInflatedSize_;
  std::string buf_;
  // What each message is inflated into first.
  std::unique_ptr<char[]> ownBuffer_;
  // The block that short messages are copied into, while a message copied into it is still held.
  std::weak_ptr<char[]> block_;
  std::size_t blockUsed_ = 0;
  std::unique_ptr<z_stream_s> stream_;
  bool streamReady_ = false;
  std::optional<std::string> failure_;
  Follower* follower_ = nullptr;
};

}  // namespace ambrell
