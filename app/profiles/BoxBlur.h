#pragma once

#include <QImage>

namespace tarnwick {

// The image blurred by a box of (2 × radius + 1) pixels on each axis, one horizontal and one vertical
// pass. Beyond the edges lies transparency, so the blurred edges fade out instead of staying opaque.
// The result is premultiplied ARGB32 of the same size; a radius of 0 or less only converts.
QImage boxBlurred(const QImage& image, int radius);

}  // namespace tarnwick
