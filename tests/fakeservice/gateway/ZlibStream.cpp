/*
 * Keeps one deflate stream open from constructor to destructor and compresses each message through
 * it, draining the output in chunks of 16 KiB.
 */
#include "tests/fakeservice/gateway/ZlibStream.h"

#include <stdexcept>

namespace fakeservice {

ZlibStream::ZlibStream() {
  if (deflateInit(&stream_, Z_DEFAULT_COMPRESSION) != Z_OK) throw std::runtime_error("zlib: cannot start a deflate stream");
}

ZlibStream::~ZlibStream() {
  deflateEnd(&stream_);
}

QByteArray ZlibStream::compress(std::string_view message) {
  QByteArray output;
  // The const_cast only satisfies zlib's non-const next_in; deflate does not write to its input,
  // so the caller's bytes stay as they are.
  stream_.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(message.data()));
  stream_.avail_in = uInt(message.size());
  char chunk[16384];
  // A sync flush is complete once deflate leaves room in the output buffer.
  do {
    stream_.next_out = reinterpret_cast<Bytef*>(chunk);
    stream_.avail_out = sizeof chunk;
    if (deflate(&stream_, Z_SYNC_FLUSH) == Z_STREAM_ERROR) throw std::runtime_error("zlib: deflate failed");
    output.append(chunk, qsizetype(sizeof chunk - stream_.avail_out));
  } while (stream_.avail_out == 0);
  return output;
}

}  // namespace fakeservice
