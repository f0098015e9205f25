/*
 * Runs zlib over the messages of one stream, keeping the decompression state from message to
 * message and writing each result from the start of one growing buffer. Messages must come in
 * stream order, because later ones may refer back to bytes of earlier ones; restart begins a new
 * stream.
 */
#include "bench/support/BareInflater.h"

#include <algorithm>
#include <stdexcept>

namespace tarnwick::bench {

BareInflater::BareInflater() {
  if (inflateInit(&stream_) != Z_OK) throw std::runtime_error("inflateInit failed");
}

BareInflater::~BareInflater() { inflateEnd(&stream_); }

void BareInflater::restart() {
  if (inflateReset(&stream_) != Z_OK) throw std::runtime_error("inflateReset failed");
}

std::size_t BareInflater::inflate(std::string_view compressed) {
  // zlib's next_in is not const by default, but inflate only reads from it.
  stream_.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(compressed.data()));
  stream_.avail_in = static_cast<uInt>(compressed.size());
  std::size_t produced = 0;
  for (;;) {
    // Grows only when full: 64 KB at first, then 128 KB, 256 KB and so on. Output already produced
    // is kept by the resize.
    if (produced == buffer_.size()) buffer_.resize(std::max<std::size_t>(64 * 1024, 2 * buffer_.size()));
    stream_.next_out = reinterpret_cast<Bytef*>(buffer_.data() + produced);
    stream_.avail_out = static_cast<uInt>(buffer_.size() - produced);
    const int result = ::inflate(&stream_, Z_SYNC_FLUSH);
    produced = buffer_.size() - stream_.avail_out;
    // Z_BUF_ERROR only means that no progress was possible, as when the previous pass ended
    // exactly at the buffer's end.
    if (result != Z_OK && result != Z_BUF_ERROR) throw std::runtime_error("corrupt compressed stream");
    // Used-up input is not enough: a full output buffer may mean that zlib still holds bytes, so
    // the loop goes round once more.
    if (stream_.avail_in == 0 && stream_.avail_out > 0) return produced;
  }
}

std::size_t inflatedSize(const std::vector<std::string>& compressedMessages) {
  BareInflater inflater;
  std::size_t total = 0;
  for (const std::string& message : compressedMessages) total += inflater.inflate(message);
  return total;
}

}  // namespace tarnwick::bench
