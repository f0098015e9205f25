#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include <zlib.h>

namespace tarnwick::bench {

// zlib and nothing else: inflates the messages of one compressed connection stream, each into the
// same reused buffer. The physical floor that the client's own inflater is measured against.
class BareInflater {
 public:
  BareInflater();
  ~BareInflater();
  BareInflater(const BareInflater&) = delete;
  BareInflater& operator=(const BareInflater&) = delete;

  // Starts a new stream; the buffer keeps its size.
  void restart();
  // Inflates the next message of the stream; returns its inflated size. Throws std::runtime_error
  // when the stream is corrupt.
  std::size_t inflate(std::string_view compressed);

 private:
  z_stream stream_{};
  std::string buffer_;
};

// The total inflated size of a stream's messages.
std::size_t inflatedSize(const std::vector<std::string>& compressedMessages);

}  // namespace tarnwick::bench
