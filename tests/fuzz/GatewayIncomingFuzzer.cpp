// Any bytes as one received gateway frame. Reading must end in a frame or a DecodingError, which the
// socket logs and drops; any other exception, crash or sanitizer report is a fault.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "AmbrellCore/coding/JSONDecoder.h"
#include "AmbrellCore/gateway/GatewayIncoming.h"
#include "tests/fuzz/QuietLogging.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  tarnwick::fuzz::quietLogging();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The fuzzer's buffer ends exactly at the frame, so reading past it is caught.
  const std::string_view frame(reinterpret_cast<const char*>(data), size);
  try {
    ambrell::JSONDecoder().decode<ambrell::GatewayIncoming>(frame);
  } catch (const ambrell::DecodingError&) {
  }
  return 0;
}
