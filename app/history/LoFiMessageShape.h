#pragma once

#include <optional>
#include <vector>

#include <QRandomGenerator>
#include <QSizeF>

namespace tarnwick {

// The random sizes of one placeholder row of the history: a name bar, a paragraph of word bars and,
// in about three rows of ten, an image block. Drawn in this order from a uniform source.
struct LoFiMessageShape {
  double nameOpacity = 0;
  double nameWidth = 0;
  std::vector<double> wordWidths;
  std::optional<QSizeF> image;
};

LoFiMessageShape randomLoFiMessageShape(QRandomGenerator& random);

}  // namespace tarnwick
