#pragma once

#include <QUrl>

namespace tarnwick {

// Where an image or video of a known pixel size is drawn in a message, and what is asked of the
// media proxy for it.
struct ResizedDimens {
  double width = 0;   // display size, points
  double height = 0;
  QUrl url;           // the proxy address with the "width" and "height" to request
  double scale = 1;   // pixels of the requested image per point
};

// Fits a source of `width` × `height` pixels into the row: wider than 1.3 gets a box 400 points wide,
// anything else a box 300 points high. A source smaller than twice the box in both directions is
// requested at its own size and shown at a scale of at least 1 (never enlarged); a larger one is
// requested at twice the box (truncated to whole points) and shown filling the box at scale 2.
// Neither side may be negative, nor both zero (the ratio must be a number); one zero side is drawn
// as a zero-wide or zero-high box.
ResizedDimens getResizedDimens(double width, double height, const QUrl& srcURL);

}  // namespace tarnwick
