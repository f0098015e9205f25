#include "app/core/ColorMath.h"

#include <algorithm>

namespace tarnwick {

ColorComponents components(const QColor& color) {
  const QColor rgb = color.toRgb();
  return {rgb.redF(), rgb.greenF(), rgb.blueF(), rgb.alphaF()};
}

QColor modifyingHSB(const QColor& color, double hue, double saturation, double brightness) {
  float h = 0, s = 0, v = 0, a = 0;
  color.toRgb().getHsvF(&h, &s, &v, &a);
  // An achromatic colour has no hue (-1); it stays without one.
  const float newHue = h < 0 ? h : std::clamp(static_cast<float>(h * hue), 0.0f, 1.0f);
  return QColor::fromHsvF(newHue, std::clamp(static_cast<float>(s * saturation), 0.0f, 1.0f),
                          std::clamp(static_cast<float>(v * brightness), 0.0f, 1.0f), a);
}

QColor foregroundOn(const QColor& background, const QColor& primary, bool enabled) {
  const ColorComponents c = components(background);
  QColor result;
  if (c.opacity < 0.5) result = primary;
  // Channels are stored as fractions of 65535 and read back as floats; the tolerance keeps a grey of
  // exactly 0.6 from counting as lighter.
  else result = (c.red + c.green + c.blue) / 3 > 0.6 + 1e-6 ? QColor(Qt::black) : QColor(Qt::white);
  result.setAlphaF(result.alphaF() * (enabled ? 1.0f : 0.5f));
  return result;
}

}  // namespace tarnwick
