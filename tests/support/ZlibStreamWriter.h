#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include <zlib.h>

namespace tarnwick::test {

// The writing side of a zlib stream as the gateway sends it: one stream for the whole connection,
// starting with the zlib header, each message ended by a sync flush.
class ZlibStreamWriter {
 public:
  explicit ZlibStreamWriter(int level = Z_DEFAULT_COMPRESSION) {
    if (deflateInit(&stream_, level) != Z_OK) throw std::runtime_error("deflateInit failed");
  }
  ~ZlibStreamWriter() { deflateEnd(&stream_); }
  ZlibStreamWriter(const ZlibStreamWriter&) = delete;
  ZlibStreamWriter& operator=(const ZlibStreamWriter&) = delete;

  // The compressed bytes of one message; with Z_FINISH the stream ends after it.
  std::string message(std::string_view text, int flush = Z_SYNC_FLUSH) {
    std::string out;
    stream_.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    stream_.avail_in = static_cast<uInt>(text.size());
    char chunk[16384];
    do {
      stream_.next_out = reinterpret_cast<Bytef*>(chunk);
      stream_.avail_out = sizeof chunk;
      if (deflate(&stream_, flush) == Z_STREAM_ERROR) throw std::runtime_error("deflate failed");
      out.append(chunk, sizeof chunk - stream_.avail_out);
    } while (stream_.avail_out == 0);
    return out;
  }

 private:
  z_stream stream_{};
};

}  // namespace tarnwick::test
