#pragma once

#include <string_view>

#include <QByteArray>

#include <zlib.h>

namespace fakeservice {

// The service's transport compression: one zlib stream for the whole connection, each message
// ending with a sync flush (00 00 FF FF), so the receiver can inflate message by message while
// the dictionary carries over. The stream's 78 9C header opens only the first message.
class ZlibStream {
 public:
  ZlibStream();
  ~ZlibStream();
  ZlibStream(const ZlibStream&) = delete;
  ZlibStream& operator=(const ZlibStream&) = delete;

  QByteArray compress(std::string_view message);

 private:
  z_stream stream_{};
};

}  // namespace fakeservice
