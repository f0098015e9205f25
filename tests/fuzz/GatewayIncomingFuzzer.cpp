// Any bytes as one received gateway frame. Reading must end in a frame or a DecodingError, which the
// socket logs and drops; any other exception, crash or sanitizer report is a fault. The same bytes are
// also read as a long message is while it is inflated (its guilds read ahead, then the rest): when that
// gives a frame, it must be the one the whole read gives.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <variant>

#include "AmbrellCore/coding/JSONDecoder.h"
#include "AmbrellCore/gateway/GatewayIncoming.h"
#include "AmbrellCore/gateway/ReadyReadAhead.h"
#include "tests/fuzz/QuietLogging.h"
#include "tests/fuzz/Require.h"

namespace {

using ambrell::GatewayIncoming;
using tarnwick::fuzz::require;

std::optional<GatewayIncoming> readWhole(std::string_view frame) {
  try {
    return ambrell::JSONDecoder().decode<GatewayIncoming>(frame);
  } catch (const ambrell::DecodingError&) {
    return std::nullopt;
  }
}

// Follows the bytes `step` at a time, as the inflater hands them on.
std::optional<GatewayIncoming> readAhead(std::string_view frame, std::size_t step) {
  ambrell::ReadyReadAhead reader;
  for (std::size_t end = std::min(step, frame.size());; end = std::min(end + step, frame.size())) {
    reader.follow(frame.substr(0, end));
    if (end == frame.size()) break;
  }
  return reader.frame(frame);
}

void requireSameReady(const GatewayIncoming& ahead, const std::optional<GatewayIncoming>& whole) {
  require(whole.has_value(), "a frame read ahead also reads whole");
  const auto* a = std::get_if<GatewayIncoming::UserReady>(&ahead.data);
  const auto* b = std::get_if<GatewayIncoming::UserReady>(&whole->data);
  require(a && b, "a frame read ahead is a user's READY, read whole too");
  require(ahead.seq == whole->seq, "the same sequence number");
  require(a->value.session_id == b->value.session_id && a->value.users.size() == b->value.users.size() &&
              a->value.read_state.entries.size() == b->value.read_state.entries.size(),
          "the same READY around the guilds");
  require(a->value.guilds.size() == b->value.guilds.size(), "the same number of guilds");
  for (std::size_t index = 0; index < a->value.guilds.size(); ++index) {
    const ambrell::PreloadedGuild& x = a->value.guilds[index];
    const ambrell::PreloadedGuild& y = b->value.guilds[index];
    require(x.id == y.id && x.properties.name == y.properties.name && x.channels.size() == y.channels.size() &&
                x.roles.size() == y.roles.size() && x.stickers.size() == y.stickers.size(),
            "the same guilds");
    for (std::size_t sticker = 0; sticker < x.stickers.size(); ++sticker) {
      const auto* xError = x.stickers[sticker].error();
      const auto* yError = y.stickers[sticker].error();
      require((xError == nullptr) == (yError == nullptr) && (!xError || xError->pathText() == yError->pathText()),
              "the same stickers, and the same errors of those that did not read");
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  tarnwick::fuzz::quietLogging();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The fuzzer's buffer ends exactly at the frame, so reading past it is caught.
  const std::string_view frame(reinterpret_cast<const char*>(data), size);
  const std::optional<GatewayIncoming> whole = readWhole(frame);
  for (const std::size_t step : {size, size / 3 + 1}) {
    if (const auto ahead = readAhead(frame, step)) requireSameReady(*ahead, whole);
  }
  return 0;
}
