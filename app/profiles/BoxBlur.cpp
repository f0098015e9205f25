#include "app/profiles/BoxBlur.h"

#include <array>
#include <cstdint>
#include <vector>

namespace tarnwick {

namespace {

// One pass along lines of `count` pixels, `stride` pixels apart within a line, `lineStride` apart
// from line to line; reads `source` and writes `target` (distinct buffers).
void blurLines(const std::uint32_t* source, std::uint32_t* target, int lines, int count, qsizetype stride,
               qsizetype lineStride, int radius) {
  const int window = 2 * radius + 1;
  for (int line = 0; line < lines; ++line) {
    const std::uint32_t* in = source + line * lineStride;
    std::uint32_t* out = target + line * lineStride;
    std::array<int, 4> sum{};
    const auto add = [&](std::uint32_t pixel, int sign) {
      for (int channel = 0; channel < 4; ++channel) sum[channel] += sign * int((pixel >> (8 * channel)) & 0xff);
    };
    for (int i = 0; i < radius && i < count; ++i) add(in[i * stride], 1);
    for (int i = 0; i < count; ++i) {
      if (i + radius < count) add(in[(i + radius) * stride], 1);
      if (i - radius - 1 >= 0) add(in[(i - radius - 1) * stride], -1);
      std::uint32_t pixel = 0;
      for (int channel = 0; channel < 4; ++channel) pixel |= std::uint32_t((sum[channel] + window / 2) / window) << (8 * channel);
      out[i * stride] = pixel;
    }
  }
}

}  // namespace

QImage boxBlurred(const QImage& image, int radius) {
  QImage result = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  if (radius <= 0 || result.isNull()) return result;
  const int width = result.width();
  const int height = result.height();
  // Lines of the image are padded to 4 bytes, which ARGB32 pixels always fill exactly.
  const qsizetype rowPixels = result.bytesPerLine() / 4;
  std::vector<std::uint32_t> pass(std::size_t(rowPixels * height));
  auto* pixels = reinterpret_cast<std::uint32_t*>(result.bits());
  blurLines(pixels, pass.data(), height, width, 1, rowPixels, radius);
  blurLines(pass.data(), pixels, width, height, rowPixels, 1, radius);
  return result;
}

}  // namespace tarnwick
