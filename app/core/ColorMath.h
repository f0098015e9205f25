#pragma once

#include <QColor>

namespace tarnwick {

// A colour's red, green, blue and opacity in sRGB, each from 0 to 1.
struct ColorComponents {
  double red = 0;
  double green = 0;
  double blue = 0;
  double opacity = 0;
};

ColorComponents components(const QColor& color);

// The colour with its hue, saturation and brightness (HSV value) each multiplied by its factor
// (the results kept within 0…1), and its opacity kept.
QColor modifyingHSB(const QColor& color, double hue, double saturation, double brightness);

// The text colour that reads on `background`: `primary` when the background is mostly transparent
// (opacity below 0.5), else black on a light background (mean of red, green and blue above 0.6) and
// white on a dark one; at half opacity when the control is disabled.
QColor foregroundOn(const QColor& background, const QColor& primary, bool enabled);

}  // namespace tarnwick
